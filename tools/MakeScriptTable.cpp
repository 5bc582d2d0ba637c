// Writes "ts.tab", the table of Traditional and Simplified character pairs, from ICU's data.

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr char16_t kFirstIdeograph = 0x3400;
constexpr char16_t kLastIdeograph = 0x9FFF;

/// Some Simplified characters stand for several Traditional ones, and the table can name only one.
/// These pairs replace ICU's choice with the form that is right most often in stories and in our
/// interface.
constexpr std::u16string_view kPreferredPairs =
    u"裡里餘余幹干準准劃划遊游託托兇凶夥伙鬱郁鹹咸啟启豎竖鉤钩缽钵豔艳韁缰鑑鉴沉沉挽挽坂坂漓漓";

char16_t traditionalForm(const icu::Transliterator &transliterator, char16_t simplified)
{
    for (std::size_t i = 0; i + 1 < kPreferredPairs.size(); i += 2) {
        if (kPreferredPairs[i + 1] == simplified)
            return kPreferredPairs[i];
    }
    icu::UnicodeString text(simplified);
    transliterator.transliterate(text);
    // A form outside the basic plane would take two units and shift every offset after it.
    return text.length() == 1 ? text[0] : simplified;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "Usage: " << argv[0] << " OUTPUT\n";
        return 2;
    }

    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance("Hans-Hant", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) {
        std::cerr << "ICU cannot convert Chinese scripts: " << u_errorName(status) << '\n';
        return 1;
    }

    icu::UnicodeString pairs;
    for (char16_t simplified = kFirstIdeograph; simplified <= kLastIdeograph; ++simplified) {
        const char16_t traditional = traditionalForm(*transliterator, simplified);
        if (traditional != simplified)
            pairs.append(traditional).append(simplified);
    }

    std::string utf8;
    std::ofstream output(argv[1], std::ios::binary);
    output << pairs.toUTF8String(utf8) << std::flush;
    return output ? 0 : 1;
}
