// The application's usual style, but the menu bar's overflow icon is decoded when first drawn.
#pragma once

#include <QProxyStyle>

// Qt's menu bar asks for the icon of its overflow button as it is built. That icon is a PNG, and
// reading it makes Qt load and probe every image plugin it has (some twenty libraries), which
// held back the window's first appearance by several milliseconds (with the pictures' suffixes,
// 4-5 ms: bench/README.md, "Where the start-up time goes", step 6). The button shows only when the
// menu bar is too narrow for its menus; until then the icon stays a promise. Everything else is
// the base style's.
class LazyIconStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps a new instance of the style named (the one the application would use).
    explicit LazyIconStyle(const QString &baseStyleKey);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
