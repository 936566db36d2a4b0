// The task library: file names, the three looks of the panel, and every failure, with small
// pictures of each format made here.
#include <QBuffer>
#include <QImage>

#include "files/io_error.h"
#include "files/task_library.h"
#include "files/task_picture.h"
#include "files_fixture.h"

namespace files_test {
namespace {

using testing_support::cp;

// A quality of -1 leaves the choice to Qt. A format that Qt cannot write here fails the test by
// name, instead of passing on empty bytes.
std::string encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
  return bytes.toStdString();
}

QImage solid(int w, int h, QColor color, QImage::Format f = QImage::Format_RGB32) {
  QImage image(w, h, f);
  image.fill(color);
  return image;
}

// A picture whose frame header claims another size.
std::string jpegClaiming(int w, int h) {
  std::string jpeg = encode(solid(8, 8, Qt::red), "JPEG");
  // The search starts after the two bytes that open a JPEG. From the frame marker, the height lies
  // at +5 and the width at +7, high byte first: 9000 is 0x2328 and is written as 23 28. The pixel
  // data stays that of an 8 x 8 picture.
  const std::size_t sof = jpeg.find("\xFF\xC0", 2);
  jpeg[sof + 5] = static_cast<char>(h >> 8);
  jpeg[sof + 6] = static_cast<char>(h & 0xFF);
  jpeg[sof + 7] = static_cast<char>(w >> 8);
  jpeg[sof + 8] = static_cast<char>(w & 0xFF);
  return jpeg;
}

std::string bmpClaiming(int w, int h) {
  std::string bmp = encode(solid(2, 2, Qt::red), "BMP");
  // A BMP header holds the width at byte 18 and the height at byte 22, four bytes each, low byte
  // first. Going byte by byte also carries a negative height over.
  for (int i = 0; i < 4; ++i) {
    bmp[18 + i] = static_cast<char>((w >> (8 * i)) & 0xFF);
    bmp[22 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
  }
  return bmp;
}

// JPEG does not give colours back exactly, so each channel may be off by up to 7.
bool near(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) < 8 && std::abs(qGreen(a) - b.green()) < 8 &&
         std::abs(qBlue(a) - b.blue()) < 8;
}

class TaskTest : public WorkDirTest {
 protected:
  // Task number n holds the bytes; "Задачи" is created as needed.
  void task(int n, const std::string& bytes) {
    work.write(testing_support::u8path("Задачи") / ("Zadacha" + std::to_string(n) + ".zl"), bytes);
  }
  void picture(const std::string& utf8Name, const std::string& bytes) {
    work.write(testing_support::u8path("Задачи") / testing_support::u8path(utf8Name), bytes);
  }
};

TEST(TaskFileName, IsBuiltWithTheBackslashAndNoLeadingZeros) {
  EXPECT_EQ(files::taskFileName(7), cp("Задачи\\Zadacha7.zl"));
  EXPECT_EQ(files::taskFileName(41), cp("Задачи\\Zadacha41.zl"));
}

TEST_F(TaskTest, EachTaskFileGivesItsTextAndPicture) {
  picture("ris1.jpg", encode(solid(30, 20, Qt::red), "JPEG", 95));
  picture("RIS.BMP", encode(solid(5, 6, Qt::blue), "BMP"));
  picture("znak.ico", encode(solid(16, 16, Qt::green, QImage::Format_ARGB32), "ICO"));
  picture("grey.jpeg",
          encode(solid(4, 4, QColor(128, 128, 128), QImage::Format_Grayscale8), "JPEG", 95));
  picture(" space.bmp", encode(solid(3, 3, Qt::black), "BMP"));
  // The text is kept in UTF-8 and converted when compared; the file bytes are converted already.
  struct Case {
    const char* name;
    std::string file;
    const char* text;
    QSize size;  // invalid: no picture
    QColor color;
  };
  const Case cases[] = {
      {"text with more lines",
       cp("Нарисуй квадрат.\r\nвторая строка\r\n"),
       "Нарисуй квадрат.",
       {},
       {}},
      {"jpeg, text on line 2",
       cp("$ris1.jpg\r\nНарисуй флаг.\r\nещё"),
       "Нарисуй флаг.",
       {30, 20},
       Qt::red},
      {"capital extension, LF", cp("$RIS.BMP\nСиний"), "Синий", {5, 6}, Qt::blue},
      {"icon", cp("$znak.ico\r\nЗнак"), "Знак", {16, 16}, Qt::green},
      {"grayscale jpeg", cp("$grey.jpeg\r\nСерый"), "Серый", {4, 4}, QColor(128, 128, 128)},
      {"picture line alone", cp("$RIS.BMP"), "", {5, 6}, Qt::blue},
      {"blank after $ is part of the name",
       cp("$ space.bmp\r\nпробел"),
       "пробел",
       {3, 3},
       Qt::black},
      {"empty file", "", "", {}, {}},
      {"empty line 1 is the text", cp("\r\n$RIS.BMP\r\n"), "", {}, {}},
      {"lone CR stays in the line", "a\rb\r\nc", "a\rb", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same task file, so a read has to give the new contents.
    task(7, c.file);
    const files::TaskContent t = files::readTask(7);
    EXPECT_EQ(t.text, cp(c.text));
    ASSERT_EQ(t.picture.has_value(), c.size.isValid());
    if (t.picture) {
      EXPECT_EQ(t.picture->size(), c.size);
      // Pixel (1, 1) exists in the smallest picture too, which is 3 x 3.
      EXPECT_TRUE(near(t.picture->pixel(1, 1), c.color)) << std::hex << t.picture->pixel(1, 1);
    }
  }
}

TEST_F(TaskTest, EveryFailureNamesWhatFailed) {
  const std::string jpeg = encode(solid(64, 64, Qt::red), "JPEG");
  std::string damaged = jpeg;
  const std::size_t scan = damaged.find("\xFF\xDA");
  // The damage starts 20 bytes after the scan marker, past the scan header, and spares the last
  // two bytes, so the file still begins and ends like a JPEG and the fault lies in the compressed
  // data.
  for (std::size_t i = scan + 20; i < damaged.size() - 2; i += 7) damaged[i] = '\xFF';
  picture("truncated.jpg", jpeg.substr(0, jpeg.size() / 2));
  const std::string bmp = encode(solid(64, 64, Qt::red), "BMP");
  // The header still promises 64 rows, but the last 100 bytes of pixels are gone.
  picture("truncated.bmp", bmp.substr(0, bmp.size() - 100));
  picture("damaged.jpg", damaged);
  picture("text.jpg", "not a picture at all");
  picture("text.bmp", "not a picture at all");
  picture("jpeg-inside.bmp", jpeg);
  // One picture has a single long side, the other has two shorter ones but 25 million pixels; both
  // must be refused with the claimed size in the message.
  picture("huge.jpg", jpegClaiming(9000, 10));
  picture("wide.jpg", jpegClaiming(5000, 5000));
  picture("huge.bmp", bmpClaiming(9000, 9000));
  // A negative height is how a BMP says its rows run from the top down; the message is expected to
  // give 196606 without the sign.
  picture("tall.bmp", bmpClaiming(3, -196606));
  // The bytes are a sound BMP, so the refusal must come from the extension.
  picture("a.gif", encode(solid(2, 2, Qt::red), "BMP"));
  picture("pic.wmf", "metafile");
  const std::pair<std::string, const char*> cases[] = {
      {"$", "(.)"},
      {"$a.gif", "(.gif)"},
      {"$noextension", "(.)"},
      {"$pic.wmf", "wmf"},
      {"$missing.bmp", "такого файла или папки нет"},
      {"$truncated.jpg", "truncated.jpg"},
      {"$truncated.bmp", "truncated.bmp"},
      {"$damaged.jpg", "damaged.jpg"},
      {"$text.jpg", "text.jpg"},
      {"$text.bmp", "text.bmp"},
      {"$jpeg-inside.bmp", "jpeg-inside.bmp"},
      {"$huge.jpg", "9000x10"},
      {"$wide.jpg", "5000x5000"},
      {"$huge.bmp", "9000x9000"},
      {"$tall.bmp", "3x196606"},
  };
  for (const auto& [line1, part] : cases) {
    SCOPED_TRACE(line1);
    // The second line is good text, so the picture line is the one thing that can make the load
    // fail.
    task(3, cp(line1) + "\r\n" + cp("текст"));
    try {
      files::readTask(3);
      ADD_FAILURE() << "loaded";
    } catch (const files::IoError& e) {
      EXPECT_NE(std::string(e.what()).find(cp(part)), std::string::npos) << e.what();
    }
  }
}

TEST_F(TaskTest, MissingTaskFileOrFolderNamesTheFile) {
  // The first pass runs with no task folder at all, the second with a folder that lacks this task;
  // both must give the same message.
  for (int pass = 0; pass < 2; ++pass) {
    try {
      files::readTask(41);
      ADD_FAILURE() << "loaded";
    } catch (const files::IoError& e) {
      EXPECT_NE(std::string(e.what()).find(cp("Задачи\\Zadacha41.zl")), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(cp("такого файла или папки нет")), std::string::npos);
    }
    task(1, "x");  // the folder exists on the second pass
  }
}

TEST_F(TaskTest, ThePanelMovesBetweenItsThreeLooks) {
  picture("p.bmp", encode(solid(5, 6, Qt::blue), "BMP"));
  task(1, cp("$p.bmp\r\nС картинкой"));
  task(2, cp("Без картинки"));
  task(3, cp("$missing.bmp\r\nне видно"));
  std::vector<files::TaskLook> shown;
  // The callback copies each look, so shown keeps the whole sequence and not just the last state.
  files::TaskPanel panel([&](const files::TaskLook& look) { shown.push_back(look); });
  EXPECT_EQ(panel.look().text, cp("Задача не выбрана"));
  EXPECT_FALSE(panel.look().picture);

  panel.loadTask(1);
  // Exactly two looks: creating the panel reports none, and a load reports the cleared panel and
  // then the task. As an ASSERT it also guards the indexing below.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "") << "cleared first";
  EXPECT_EQ(shown[1].text, cp("С картинкой"));
  ASSERT_TRUE(shown[1].picture);

  panel.loadTask(2);
  EXPECT_EQ(panel.look().text, cp("Без картинки"));
  EXPECT_FALSE(panel.look().picture);

  // Task 1 is loaded again so that there is a text and a picture to lose; after task 2 the missing
  // picture would prove nothing.
  panel.loadTask(1);
  EXPECT_THROW(panel.loadTask(3), files::IoError);
  EXPECT_EQ(panel.look().text, "") << "the old text is gone after a failure";
  EXPECT_FALSE(panel.look().picture);
  EXPECT_EQ(shown.back().text, "");

  panel.showNoTask();
  EXPECT_EQ(shown.back().text, cp("Задача не выбрана"));
  EXPECT_FALSE(shown.back().picture);
}

}  // namespace
}  // namespace files_test
