#include "core/xml/PeerXmlReader.h"

namespace {

// Reads the prolog only (declaration, comments, instructions, the document type): the type comes
// before the root element or not at all, and nothing a DTD declares is expanded before the root.
bool prologoDeclaraTipo(QXmlStreamReader &r)
{
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            return true;
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

} // namespace

PeerXmlReader::PeerXmlReader(const QByteArray &xml) : QXmlStreamReader(xml)
{
    recusarSeDeclaraTipo(temDeclaracaoTipo(xml));
}

PeerXmlReader::PeerXmlReader(const QString &xml) : QXmlStreamReader(xml)
{
    recusarSeDeclaraTipo(temDeclaracaoTipo(xml));
}

bool PeerXmlReader::temDeclaracaoTipo(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    return prologoDeclaraTipo(r);
}

bool PeerXmlReader::temDeclaracaoTipo(const QString &xml)
{
    QXmlStreamReader r(xml);
    return prologoDeclaraTipo(r);
}

void PeerXmlReader::recusarSeDeclaraTipo(bool declara)
{
    m_declaraTipo = declara;
    if (declara)
        raiseError(QStringLiteral("documento com declaração de tipo (DTD), que não é aceita"));
}
