// The program's windows through the Qt front end, offscreen, on three virtual screens side by
// side: a laptop screen of 1280 x 720 (1920 x 1080 at 150 %), the primary one, a desk screen of
// 1920 x 1200 to its right, and right of that a small one of 960 x 540 (1920 x 1080 at 200 %).
#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QString config = QDir::current().absoluteFilePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    f.write(R"({ "screens": [
  { "name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
  { "name": "desk", "x": 1280, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
  { "name": "small", "x": 3200, "y": 0, "width": 960, "height": 540, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 }
] }
)");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    // The caret of the field with the focus shows steadily, so that two pictures of one window
    // do not differ by where its blinking stands.
    QApplication::setCursorFlashTime(0);
    return RUN_ALL_TESTS();
}
