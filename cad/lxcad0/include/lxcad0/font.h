#pragma once

#include <QSharedDataPointer>

#include <string>

namespace lxcad {

// A text's typeface. Copies share one record until one of them changes; the
// default font has none until it is set.
class font_t {
public:
    font_t();
    font_t(const std::string& typeface, bool bold, bool italic);
    font_t(const font_t& other);
    font_t& operator=(const font_t& other);
    ~font_t();

    void setTypeface(const std::string& typeface);
    const std::string& typeface() const;
    void setBold(bool bold);
    bool isBold() const;
    void setItalic(bool italic);
    bool isItalic() const;

private:
    struct private_t;
    private_t& record();   // this font's own record, made or unshared first
    QSharedDataPointer<private_t> d;
};

}
