#include "server/player_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/uversion.h>

#include <climits>
#include <optional>
#include <stdexcept>

namespace Tovra {
namespace {

constexpr size_t kMostName = 32, kLeastLetters = 3, kLeastPhoneDigits = 7, kMostPhoneDigits = 15;
constexpr UChar32 kZeroWidthNonJoiner = 0x200C, kZeroWidthJoiner = 0x200D, kTatweel = 0x0640;
// Braille's empty cell draws nothing at all, though Unicode counts it as a symbol and not as white space.
constexpr UChar32 kBrailleBlank = 0x2800;

// The case fold and the spoof checker, made once and then used from any thread.
class Unicode {
 public:
  Unicode() {
    UErrorCode error = U_ZERO_ERROR;
    fold = icu::Normalizer2::getNFKCCasefoldInstance(error);
    if (U_SUCCESS(error)) checker = uspoof_open(&error);
    Check(error);
  }
  ~Unicode() { uspoof_close(checker); }
  Unicode(const Unicode&) = delete;

  icu::UnicodeString Folded(const icu::UnicodeString& text) const {
    UErrorCode error = U_ZERO_ERROR;
    icu::UnicodeString folded = fold->normalize(text, error);
    Check(error);
    return folded;
  }

  icu::UnicodeString Skeleton(const icu::UnicodeString& text) const {
    UErrorCode error = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker, 0, text, skeleton, &error);
    Check(error);
    return skeleton;
  }

 private:
  static void Check(UErrorCode error) {
    if (U_FAILURE(error)) throw std::runtime_error(std::string("Unicode's rules for names: ") + u_errorName(error));
  }

  const icu::Normalizer2* fold = nullptr;
  USpoofChecker* checker = nullptr;
};

const Unicode& Rules() {
  static const Unicode rules;
  return rules;
}

// The text of valid UTF-8, or nothing.
std::optional<icu::UnicodeString> Decode(const std::string& text) {
  if (text.size() >= INT32_MAX) return std::nullopt;
  icu::UnicodeString decoded;
  // UTF-16 never takes more units than UTF-8 takes bytes.
  const auto capacity = int32_t(text.size() + 1);
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(decoded.getBuffer(capacity), capacity, &length, text.data(), int32_t(text.size()), &error);
  decoded.releaseBuffer(U_SUCCESS(error) ? length : 0);
  if (U_FAILURE(error)) return std::nullopt;
  return decoded;
}

std::u32string CodePoints(const icu::UnicodeString& text) {
  std::u32string points;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) points += char32_t(text.char32At(i));
  return points;
}

bool IsBlank(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) || c == kBrailleBlank; }
bool IsIgnorable(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT); }
// Letters with the marks that sit on them, as a joiner's neighbours.
bool IsLetter(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_ALPHABETIC); }
bool IsLetterOrDigit(UChar32 c) { return (u_isalpha(c) && c != kTatweel) || u_charDigitValue(c) >= 0; }

// Controls, line and paragraph breaks, private use, and code points that are no character or none yet.
bool IsUnusable(UChar32 c) {
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED: return true;
    default: return false;
  }
}

}  // namespace

bool IsPlayerName(const std::string& text) {
  const std::optional<icu::UnicodeString> decoded = Decode(text);
  if (!decoded) return false;
  const std::u32string name = CodePoints(*decoded);
  if (name.empty() || name.size() > kMostName) return false;
  const auto atEnd = [](UChar32 c) { return IsBlank(c) || IsIgnorable(c); };
  if (atEnd(UChar32(name.front())) || atEnd(UChar32(name.back()))) return false;
  size_t letters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = UChar32(name[i]);
    if (IsUnusable(c)) return false;
    if (IsIgnorable(c)) {
      const bool joiner = c == kZeroWidthNonJoiner || c == kZeroWidthJoiner;
      // The ends were refused above, so a joiner here has a neighbour on either side.
      if (!joiner || !IsLetter(UChar32(name[i - 1])) || !IsLetter(UChar32(name[i + 1]))) return false;
    }
    if (IsLetterOrDigit(c)) ++letters;
  }
  return letters >= kLeastLetters;
}

std::string ReadingOf(const std::string& name) {
  const std::optional<icu::UnicodeString> decoded = Decode(name);
  if (!decoded) return name;
  const icu::UnicodeString folded = Rules().Folded(*decoded);
  icu::UnicodeString plain;
  bool blank = false;
  for (int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1)) {
    const UChar32 c = folded.char32At(i);
    if (c == kTatweel) continue;
    if (IsBlank(c)) {
      blank = !plain.isEmpty();
      continue;
    }
    if (blank) plain.append(UChar(' '));
    blank = false;
    // The skeleton keeps Persian and Latin digits apart, though they are the same number to the player.
    const int32_t digit = u_charDigitValue(c);
    plain.append(digit >= 0 ? UChar32('0' + digit) : c);
  }
  std::string reading;
  Rules().Skeleton(plain).toUTF8String(reading);
  return reading;
}

std::string ReadingRules() {
  UVersionInfo unicode, library;
  char unicodeText[U_MAX_VERSION_STRING_LENGTH], libraryText[U_MAX_VERSION_STRING_LENGTH];
  u_getUnicodeVersion(unicode);
  u_versionToString(unicode, unicodeText);
  u_getVersion(library);
  u_versionToString(library, libraryText);
  return std::string("compatibility case fold, Latin digits, single blanks, no stretching, confusable skeleton; ") +
         "Unicode " + unicodeText + ", ICU " + libraryText;
}

bool IsPhone(const std::string& text) {
  const std::optional<icu::UnicodeString> decoded = Decode(text);
  if (!decoded) return false;
  const std::u32string points = CodePoints(*decoded);
  std::u32string_view digits = points;
  if (digits.starts_with(U'+')) digits.remove_prefix(1);
  if (digits.size() < kLeastPhoneDigits || digits.size() > kMostPhoneDigits) return false;
  for (const char32_t c : digits) {
    // Latin digits, and the Persian and Arabic-Indic ones, which both stand in Unicode's Arabic block.
    const bool latin = c >= '0' && c <= '9';
    if (!latin && (u_charDigitValue(UChar32(c)) < 0 || ublock_getCode(UChar32(c)) != UBLOCK_ARABIC)) return false;
  }
  return true;
}

}  // namespace Tovra
