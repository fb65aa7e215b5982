// The floor the app's first frame is measured against: the bare window showing a line of the app's
// Chinese texts, so the CJK font is found, loaded and drawn as the app's first frame needs it.
#include <QApplication>
#include <QImage>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("首页 邻里 扫描 周边 我 翠湖花园 网络连接失败，请检查网络"));
    window.resize(320, 568);
    window.show();
    const QImage frame = window.grab().toImage();
    return frame.isNull() ? 1 : 0;
}
