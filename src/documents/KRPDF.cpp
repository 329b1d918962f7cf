#include "KRPDF.h"

#include "KRInfo.h"

QString KRPDF::footerLine()
{
    return KRInfo::appName + QString::fromUtf8(" · Quillmere · ") + KRInfo::website().toString();
}
