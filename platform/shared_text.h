// Shared text: one allocation of bytes that several owners hold at once
// (script values, string list lines) and that is copied only when one of
// them changes it. Handing a line of a list to a script, or a script's text
// to a list, takes one more share instead of copying the bytes.
//
// Texts belong to the thread that runs scripts and the components (nothing
// hands them to another thread), so the count of shares is a plain counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace orv {

namespace text_detail {

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two words that
// overlap in the middle, both read before either is written.
template <typename Word>
inline void CopyByTwoWords(char* to, const char* from, size_t n) noexcept {
  Word head, tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

}  // namespace text_detail

// Copies `n` bytes, which may overlap the destination. The few bytes of
// most script texts are copied inline, every byte read before any is
// written; longer runs go to memmove.
inline void CopyTextBytes(char* to, const char* from, size_t n) noexcept {
  if (n > 16) {
    std::memmove(to, from, n);
  } else if (n >= 8) {
    text_detail::CopyByTwoWords<uint64_t>(to, from, n);
  } else if (n >= 4) {
    text_detail::CopyByTwoWords<uint32_t>(to, from, n);
  } else if (n > 0) {
    const char first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = first;
    to[n / 2] = middle;
    to[n - 1] = last;
  }
}

// The shared bytes: the count of owners, the length, the capacity and the
// bytes, which follow the record.
struct TextRep {
  uint32_t refs;
  size_t size;
  size_t capacity;
  char* data() { return reinterpret_cast<char*>(this + 1); }
  const char* data() const { return reinterpret_cast<const char*>(this + 1); }
  std::string_view view() const { return std::string_view(data(), size); }

  // A text of `capacity` bytes (at least text.size()) holding `text`, held by
  // one owner. Texts above a few dozen bytes count against a script run's
  // memory budget (run_limits.h). Callers bound the size themselves.
  static TextRep* Make(std::string_view text, size_t capacity);
  // Frees a text whose last owner let it go.
  void Free() noexcept;

 private:
  // A text of more than kSmallCapacity bytes.
  static TextRep* MakeNew(std::string_view text, size_t capacity);
  // A block for a short text, and its return when the text is freed: short
  // texts come and go all the time (a routine's result, a joined text), so
  // their blocks are kept for the next one instead of going back to the
  // heap.
  static void* TakeSmallBlock();
  static void GiveSmallBlock(void* block) noexcept;
};

namespace text_detail {

// Short texts all take blocks of one size, kSmallCapacity bytes of text.
inline constexpr size_t kSmallCapacity = 64 - sizeof(TextRep);

}  // namespace text_detail

inline TextRep* TextRep::Make(std::string_view text, size_t capacity) {
  if (capacity > text_detail::kSmallCapacity) return MakeNew(text, capacity);
  auto* rep = new (TakeSmallBlock()) TextRep{1, text.size(), text_detail::kSmallCapacity};
  CopyTextBytes(rep->data(), text.data(), text.size());
  return rep;
}

inline void TextRep::Free() noexcept {
  const bool small = capacity == text_detail::kSmallCapacity;
  this->~TextRep();
  if (small) {
    GiveSmallBlock(this);
  } else {
    ::operator delete(this);
  }
}

// An owner of a shared text, or of none (the empty text). Copies share the
// bytes; nothing changes them while they are shared.
class SharedText {
 public:
  SharedText() noexcept = default;
  // A text of its own holding a copy of `text` (none for "").
  explicit SharedText(std::string_view text) : rep_(text.empty() ? nullptr : TextRep::Make(text, text.size())) {}
  // Becomes the owner of one share of `rep` that the caller already counted.
  static SharedText Adopt(TextRep* rep) noexcept {
    SharedText text;
    text.rep_ = rep;
    return text;
  }

  SharedText(const SharedText& other) noexcept : rep_(other.rep_) {
    if (rep_) ++rep_->refs;
  }
  SharedText(SharedText&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
  SharedText& operator=(SharedText other) noexcept {
    std::swap(rep_, other.rep_);
    return *this;
  }
  ~SharedText() {
    if (rep_ && --rep_->refs == 0) rep_->Free();
  }

  std::string_view View() const noexcept { return rep_ ? rep_->view() : std::string_view(); }
  size_t size() const noexcept { return rep_ ? rep_->size : 0; }
  // The shared bytes (null for ""), still owned by this handle.
  TextRep* Rep() const noexcept { return rep_; }
  // Hands this handle's share of the bytes to the caller, leaving "".
  TextRep* Release() noexcept {
    TextRep* rep = rep_;
    rep_ = nullptr;
    return rep;
  }

 private:
  TextRep* rep_ = nullptr;
};

}  // namespace orv
