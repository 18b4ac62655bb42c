// Every text the program shows, as the single-byte Windows-1251 strings it draws. The source stays
// UTF-8: each string is written in escapes, with its Russian wording in the comment above it.
#pragma once

#include "dublorex_version.h"

// The version line, which also opens the help text; the version comes from the build's
// dublorex_version.h. "Программа сравнения файлов Dublorex версия 0.2.0"
inline constexpr char kVersionLine[] =
    "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xF1\xF0\xE0\xE2\xED\xE5\xED\xE8\xFF "
    "\xF4\xE0\xE9\xEB\xEE\xE2 Dublorex \xE2\xE5\xF0\xF1\xE8\xFF " DUBLOREX_VERSION_TEXT;

// The help text, one line every 20 pixels; the leading blanks indent the continuation lines.
// "Синтаксис вызова программы: DUBLOREX [ключи] [файл1 файл2]"
inline constexpr char kHelpSyntax[] =
    "\xD1\xE8\xED\xF2\xE0\xEA\xF1\xE8\xF1 \xE2\xFB\xE7\xEE\xE2\xE0 "
    "\xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB: DUBLOREX [\xEA\xEB\xFE\xF7\xE8] [\xF4\xE0\xE9\xEB"
    "1 \xF4\xE0\xE9\xEB"
    "2]";
// "Ключи: -ns  не выводить результаты на экран;"
inline constexpr char kHelpKeys[] =
    "\xCA\xEB\xFE\xF7\xE8: -ns  \xED\xE5 \xE2\xFB\xE2\xEE\xE4\xE8\xF2\xFC "
    "\xF0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\xFB \xED\xE0 \xFD\xEA\xF0\xE0\xED;";
// "       -nn  не выводить имена сравниваемых файлов;"
inline constexpr char kHelpNoNames[] =
    "       -nn  \xED\xE5 \xE2\xFB\xE2\xEE\xE4\xE8\xF2\xFC \xE8\xEC\xE5\xED\xE0 "
    "\xF1\xF0\xE0\xE2\xED\xE8\xE2\xE0\xE5\xEC\xFB\xF5 \xF4\xE0\xE9\xEB\xEE\xE2;";
// "       -ni  не выводить сведения о версии,"
inline constexpr char kHelpNoVersion[] =
    "       -ni  \xED\xE5 \xE2\xFB\xE2\xEE\xE4\xE8\xF2\xFC \xF1\xE2\xE5\xE4\xE5\xED\xE8\xFF \xEE "
    "\xE2\xE5\xF0\xF1\xE8\xE8,";
// "            вместе с ключами -ns и -nn вообще не выводит ничего;"
inline constexpr char kHelpAllThree[] =
    "            \xE2\xEC\xE5\xF1\xF2\xE5 \xF1 \xEA\xEB\xFE\xF7\xE0\xEC\xE8 -ns \xE8 -nn "
    "\xE2\xEE\xEE\xE1\xF9\xE5 \xED\xE5 \xE2\xFB\xE2\xEE\xE4\xE8\xF2 \xED\xE8\xF7\xE5\xE3\xEE;";
// "       -? или /?  помощь;"
inline constexpr char kHelpHelp[] = "       -? \xE8\xEB\xE8 /?  \xEF\xEE\xEC\xEE\xF9\xFC;";
// "вызов без параметров отображает помощь."
inline constexpr char kHelpNoArguments[] =
    "\xE2\xFB\xE7\xEE\xE2 \xE1\xE5\xE7 \xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xEE\xE2 "
    "\xEE\xF2\xEE\xE1\xF0\xE0\xE6\xE0\xE5\xF2 \xEF\xEE\xEC\xEE\xF9\xFC.";
// "файл1 файл2  имена сравниваемых файлов"
inline constexpr char kHelpFiles[] =
    "\xF4\xE0\xE9\xEB"
    "1 \xF4\xE0\xE9\xEB"
    "2  \xE8\xEC\xE5\xED\xE0 \xF1\xF0\xE0\xE2\xED\xE8\xE2\xE0\xE5\xEC\xFB\xF5 "
    "\xF4\xE0\xE9\xEB\xEE\xE2";
// "Разработка: команда проекта Dublorex, 2026 г."
inline constexpr char kHelpCredits[] =
    "\xD0\xE0\xE7\xF0\xE0\xE1\xEE\xF2\xEA\xE0: \xEA\xEE\xEC\xE0\xED\xE4\xE0 "
    "\xEF\xF0\xEE\xE5\xEA\xF2\xE0 Dublorex, 2026 \xE3.";

// Drawn by the comparison worker while it runs.
// "Подождите..."
inline constexpr char kWaitingText[] = "\xCF\xEE\xE4\xEE\xE6\xE4\xE8\xF2\xE5...";

// Status lines of the result screen.
// "Операция прервана"
inline constexpr char kStatusAborted[] =
    "\xCE\xEF\xE5\xF0\xE0\xF6\xE8\xFF \xEF\xF0\xE5\xF0\xE2\xE0\xED\xE0";
// "Операция завершена"
inline constexpr char kStatusCompleted[] =
    "\xCE\xEF\xE5\xF0\xE0\xF6\xE8\xFF \xE7\xE0\xE2\xE5\xF0\xF8\xE5\xED\xE0";

// Result messages.
// "Файлы ИДЕНТИЧНЫ"
inline constexpr char kMessageIdentical[] =
    "\xD4\xE0\xE9\xEB\xFB \xC8\xC4\xC5\xCD\xD2\xC8\xD7\xCD\xDB";
// "Файлы РАЗЛИЧНЫ"
inline constexpr char kMessageDifferent[] = "\xD4\xE0\xE9\xEB\xFB \xD0\xC0\xC7\xCB\xC8\xD7\xCD\xDB";
// "Сравнение НЕ ВЫПОЛНЕНО"
inline constexpr char kMessageNotPerformed[] =
    "\xD1\xF0\xE0\xE2\xED\xE5\xED\xE8\xE5 \xCD\xC5 \xC2\xDB\xCF\xCE\xCB\xCD\xC5\xCD\xCE";
// "Сравнение ПРЕРВАНО ПОЛЬЗОВАТЕЛЕМ"
inline constexpr char kMessageAborted[] =
    "\xD1\xF0\xE0\xE2\xED\xE5\xED\xE8\xE5 \xCF\xD0\xC5\xD0\xC2\xC0\xCD\xCE "
    "\xCF\xCE\xCB\xDC\xC7\xCE\xC2\xC0\xD2\xC5\xCB\xC5\xCC";

// Button captions.
// "Стоп"
inline constexpr char kStopCaption[] = "\xD1\xF2\xEE\xEF";
// "Закрыть"
inline constexpr char kCloseCaption[] = "\xC7\xE0\xEA\xF0\xFB\xF2\xFC";

// The help text in drawing order, top to bottom.
inline constexpr const char* kHelpLines[] = {
    kVersionLine,  kHelpSyntax, kHelpKeys,        kHelpNoNames, kHelpNoVersion,
    kHelpAllThree, kHelpHelp,   kHelpNoArguments, kHelpFiles,   kHelpCredits,
};
