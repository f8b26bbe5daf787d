// The game's addresses outside itself, in one place: its pages, its store pages and its support mailbox.
// The pages and the mailbox are placeholders on reserved example domains until the game has its own.
#pragma once

namespace Tovra::GameLinks {

inline constexpr const char* kTelegram = "https://telegram.example.org/tovra_game";
inline constexpr const char* kWhatsApp = "https://whatsapp.example.org/send?phone=15550100000";
inline constexpr const char* kInstagram = "https://instagram.example.org/tovra.game";
inline constexpr const char* kRubika = "https://rubika.example.org/tovra_game";
inline constexpr const char* kYoutube = "https://youtube.example.org/@tovra_game";
inline constexpr const char* kSupportEmail = "support@tovra.example.com";
inline constexpr const char* kCafeBazaar = "https://cafebazaar.example.com/app/com.kelmorstudio.tovra";
inline constexpr const char* kMyket = "https://myket.example.com/app/com.kelmorstudio.tovra";

}  // namespace Tovra::GameLinks
