#include "KRPDF.h"

#include "KRDateText.h"
#include "KRInfo.h"
#include "KRInstant.h"

QString KRPDF::dateText(const QDateTime &date)
{
    return KRDateText::of(date);
}

QString KRPDF::dateText(KRInstant instant)
{
    return KRDateText::of(instant);
}

QString KRPDF::footerLine()
{
    return KRInfo::appName + QString::fromUtf8(" · Quillmere · ") + KRInfo::website().toString();
}
