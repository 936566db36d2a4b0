#include "check/gradebook.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>

#include "check/library_path.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "lang/cp1251.h"

namespace check {
namespace {

// Longer texts are cut: a spreadsheet cell holds at most 32,767 characters, and a gradebook
// row is read at a glance.
constexpr qsizetype kMaxCellCharacters = 1000;
// A mark is a short word; anything longer in the table's file is taken as a slip.
constexpr qsizetype kMaxMarkCharacters = 20;
// The table's file is a few lines; a bigger file is not a mark table.
constexpr qint64 kMaxMarkFileBytes = qint64{64} * 1024;

constexpr std::array<std::string_view, kMarkKinds> kMarkWords = {
    "решена",       "не решена", "ошибка в записи программы", "ошибка при выполнении",
    "не проверена", "файл пуст", "файл не прочитан"};
constexpr std::array<std::string_view, kMarkKinds> kUsualMarks = {"5", "3", "2", "2", "", "2", ""};

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// UTF-8 when the bytes are that (a byte-order mark dropped), else Windows-1251.
QString decodeText(const QByteArray& bytes) {
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(body);
  if (!utf8.hasError()) return text;
  return fromUtf8(
      lang::cp1251ToUtf8(std::string(body.constData(), static_cast<std::size_t>(body.size()))));
}

// The weight of one character for the Russian order; 0 for none (a digit, read as a number).
std::uint32_t letterWeight(char32_t c, bool yoApart) {
  const char32_t lower = QChar::toLower(c);
  constexpr std::uint32_t kLatin = 0x1000;
  constexpr std::uint32_t kCyrillic = 0x2000;
  constexpr std::uint32_t kOther = 0x10000;
  if (lower >= U'a' && lower <= U'z') return kLatin + (lower - U'a');
  if (lower >= U'а' && lower <= U'я') {
    // Every letter gets two places, so that "ё" can stand right after "е".
    const std::uint32_t place = 2 * (lower - U'а');
    return kCyrillic + place + (lower > U'е' ? 2 : 0);
  }
  if (lower == U'ё') return kCyrillic + 2 * (U'е' - U'а') + (yoApart ? 1 : 0);
  // Spaces and punctuation before every letter and number: "Иванов Пётр", then "Иванова".
  if (lower < 0x80) return 1 + lower;
  return kOther + lower;
}

constexpr std::uint32_t kNumberWeight = 0x800;

// -1, 0 or 1: the two names in the Russian order, case aside. "ё" is read as "е" first, as
// dictionaries and class lists do, and comes after it only where that is the one difference.
int compareRussian(const std::u32string& a, const std::u32string& b, bool yoApart) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool digitA = a[i] >= U'0' && a[i] <= U'9';
    const bool digitB = b[j] >= U'0' && b[j] <= U'9';
    if (digitA && digitB) {
      // Numbers by value: leading zeros aside, the longer one is greater, else digit by digit.
      while (i < a.size() && a[i] == U'0') ++i;
      while (j < b.size() && b[j] == U'0') ++j;
      std::size_t endA = i, endB = j;
      while (endA < a.size() && a[endA] >= U'0' && a[endA] <= U'9') ++endA;
      while (endB < b.size() && b[endB] >= U'0' && b[endB] <= U'9') ++endB;
      if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
      for (; i < endA; ++i, ++j) {
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
      }
      continue;
    }
    const std::uint32_t wa = digitA ? kNumberWeight : letterWeight(a[i], yoApart);
    const std::uint32_t wb = digitB ? kNumberWeight : letterWeight(b[j], yoApart);
    if (wa != wb) return wa < wb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i == a.size() && j == b.size()) return 0;
  return i == a.size() ? -1 : 1;
}

std::string cut(const std::string& utf8) {
  const QString text = fromUtf8(utf8);
  if (text.size() <= kMaxCellCharacters) return utf8;
  return text.left(kMaxCellCharacters).toStdString() + "…";
}

[[noreturn]] void failWriting(const std::filesystem::path& path, const std::string& reasonUtf8) {
  throw files::IoError(lang::utf8ToCp1251("Не удалось записать журнал \"" + files::utf8Of(path) +
                                          "\": " + reasonUtf8));
}

constexpr std::array<std::string_view, 8> kHeadings = {
    "Ученик",          "Задача", "Дата", "Клетка", "Итог", "Не хватает отрезков",
    "Лишних отрезков", "Оценка"};
constexpr std::array<double, 9> kWidths = {28, 8, 17, 8, 26, 10, 10, 8, 50};

void writeRows(lxw_workbook* book, const std::vector<GradebookRow>& rows) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Журнал");
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  format_set_text_wrap(heading);
  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, "dd.mm.yyyy hh:mm");
  for (std::size_t c = 0; c < kWidths.size(); ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    worksheet_set_column(sheet, column, column, kWidths[c], nullptr);
  }
  lxw_col_t column = 0;
  for (const std::string_view h : kHeadings)
    worksheet_write_string(sheet, 0, column++, std::string(h).c_str(), heading);
  worksheet_write_string(sheet, 0, column, "Сообщение", heading);
  worksheet_freeze_panes(sheet, 1, 0);
  lxw_row_t r = 1;
  for (const GradebookRow& row : rows) {
    worksheet_write_string(sheet, r, 0, cut(row.pupil).c_str(), nullptr);
    if (row.task != 0) worksheet_write_number(sheet, r, 1, row.task, nullptr);
    if (row.date && row.date->isValid()) {
      const QDate d = row.date->date();
      const QTime t = row.date->time();
      lxw_datetime when{d.year(),
                        static_cast<std::uint8_t>(d.month()),
                        static_cast<std::uint8_t>(d.day()),
                        static_cast<std::uint8_t>(t.hour()),
                        static_cast<std::uint8_t>(t.minute()),
                        static_cast<double>(t.second())};
      worksheet_write_datetime(sheet, r, 2, &when, date);
    }
    if (row.cellSize != 0) worksheet_write_number(sheet, r, 3, row.cellSize, nullptr);
    worksheet_write_string(sheet, r, 4, row.verdict.c_str(), nullptr);
    if (row.missing)
      worksheet_write_number(sheet, r, 5, static_cast<double>(*row.missing), nullptr);
    if (row.extra) worksheet_write_number(sheet, r, 6, static_cast<double>(*row.extra), nullptr);
    // A mark that is a whole number is a number, so the spreadsheet can average it.
    bool isNumber = false;
    const int mark = QString::fromStdString(row.mark).toInt(&isNumber);
    if (isNumber) {
      worksheet_write_number(sheet, r, 7, mark, nullptr);
    } else if (!row.mark.empty()) {
      worksheet_write_string(sheet, r, 7, row.mark.c_str(), nullptr);
    }
    if (!row.message.empty())
      worksheet_write_string(sheet, r, 8, cut(row.message).c_str(), nullptr);
    ++r;
  }
  worksheet_autofilter(sheet, 0, 0, r - 1, static_cast<lxw_col_t>(kWidths.size() - 1));
}

}  // namespace

std::string_view markKindWord(MarkKind kind) { return kMarkWords[static_cast<std::size_t>(kind)]; }

MarkTable MarkTable::defaults() {
  MarkTable table;
  for (std::size_t i = 0; i < kMarkKinds; ++i) table.marks[i] = std::string(kUsualMarks[i]);
  return table;
}

MarkTable MarkTable::read(const std::filesystem::path& path, std::vector<std::string>* problems) {
  MarkTable table = defaults();
  QFile file(QString::fromStdString(files::utf8Of(path)));
  if (!file.exists()) return table;
  const auto problem = [&](const std::string& text) {
    if (problems) problems->push_back(text);
  };
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMarkFileBytes || file.isSequential()) {
    problem("файл \"" + files::utf8Of(path) + "\" не прочитан, оценки обычные");
    return table;
  }
  const QStringList lines = decodeText(file.read(kMaxMarkFileBytes)).split(QLatin1Char('\n'));
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString word =
        line.left(equals).simplified().toLower().replace(QChar(0x0451), QChar(0x0435));
    const QString mark = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
    std::optional<std::size_t> kind;
    for (std::size_t i = 0; i < kMarkKinds; ++i) {
      if (fromUtf8(kMarkWords[i]) == word) kind = i;
    }
    const std::string where =
        "строка " + std::to_string(n + 1) + " файла \"" + files::utf8Of(path) + "\"";
    if (equals < 0 || !kind) {
      problem(where + ": нужно «итог = оценка», например «решена = 5»");
    } else if (mark.size() > kMaxMarkCharacters) {
      problem(where + ": оценка длиннее " + std::to_string(kMaxMarkCharacters) + " знаков");
    } else {
      table.marks[*kind] = mark.toStdString();
    }
  }
  return table;
}

std::string MarkTable::fileText(const MarkTable& table) {
  std::string text =
      "# Оценки журнала «Проверить класс…»: итог проверки = оценка.\r\n"
      "# Оценкой может быть число или короткое слово; после «=» пусто: без оценки.\r\n";
  for (std::size_t i = 0; i < kMarkKinds; ++i)
    text += std::string(kMarkWords[i]) + " = " + table.marks[i] + "\r\n";
  return text;
}

bool russianBefore(std::string_view aUtf8, std::string_view bUtf8) {
  const std::u32string a = fromUtf8(aUtf8).toStdU32String();
  const std::u32string b = fromUtf8(bUtf8).toStdU32String();
  for (const bool yoApart : {false, true}) {
    const int order = compareRussian(a, b, yoApart);
    if (order != 0) return order < 0;
  }
  return aUtf8 < bUtf8;
}

void Gradebook::write(const std::filesystem::path& path, const std::filesystem::path& scratch) {
  std::stable_sort(rows_.begin(), rows_.end(), [](const GradebookRow& a, const GradebookRow& b) {
    if (a.pupil != b.pupil) return russianBefore(a.pupil, b.pupil);
    return a.task < b.task;
  });
  // The library writes a file by name; it is made in the scratch folder and then put in place
  // by the safe writer, so the gradebook is replaced whole or not at all, keeping its rights.
  QTemporaryFile made(QDir(QString::fromStdString(files::utf8Of(scratch)))
                          .filePath(QStringLiteral(".zolt-XXXXXX")));
  if (!made.open())
    failWriting(scratch, "временный файл не создан: " + made.errorString().toStdString());
  made.close();
  // The library opens its files by narrow names: on Windows, the ANSI code page's.
  const std::optional<std::string> madeName =
      narrowPathOf(files::pathFromUtf8(made.fileName().toStdString()));
  std::optional<std::string> scratchName = narrowPathOf(scratch);
  if (!madeName || !scratchName) {
    failWriting(path, "имя временного файла в папке \"" + files::utf8Of(scratch) +
                          "\" нельзя передать библиотеке xlsx");
  }
  lxw_workbook_options options{};
  options.tmpdir = scratchName->data();  // the library only reads it
  lxw_workbook* book = workbook_new_opt(madeName->c_str(), &options);
  if (book == nullptr) failWriting(path, "не хватило памяти");
  writeRows(book, rows_);
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    failWriting(path,
                closed == LXW_ERROR_CREATING_XLSX_FILE || closed == LXW_ERROR_CREATING_TMPFILE
                    ? "временный файл в папке \"" + files::utf8Of(scratch) + "\" не записан"
                : closed == LXW_ERROR_MEMORY_MALLOC_FAILED
                    ? std::string("не хватило памяти")
                    : "файл не собран (код " + std::to_string(static_cast<int>(closed)) + ")");
  }
  QFile file(made.fileName());
  if (!file.open(QIODevice::ReadOnly)) failWriting(path, file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) failWriting(path, "временный файл не прочитан");
  files::writeFileSafely(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace check
