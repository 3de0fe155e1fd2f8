// The reader of outside XML: a document that declares a type is refused before anything in it is
// read, whatever comes before the declaration and however it is encoded; everything else reads as
// QXmlStreamReader reads it.
#include "core/xml/PeerXmlReader.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// An entity of 4,000 characters referenced over and over: each reference costs the reader 8 KB
// of text, so a few dozen kilobytes of answer become hundreds of megabytes once expanded.
QByteArray entidadeRepetida(int referencias)
{
    QByteArray x = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'X') + "\">]><r><v>";
    for (int i = 0; i < referencias; ++i)
        x += "&e;";
    return x + "</v></r>";
}

// Every element's text, as a client collects it.
QString textoLido(PeerXmlReader &r)
{
    QString t;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters())
            t += r.text();
    }
    return t;
}

TEST(PeerXmlReader, ADocumentTypeIsRefusedBeforeAnyEntityIsExpanded)
{
    struct Caso
    {
        const char *nome;
        QByteArray xml;
        bool recusado;
        const char *texto; // what reading it yields
    };
    const Caso casos[] = {
        {"a repeated 4,000-character entity", entidadeRepetida(16), true, ""},
        {"a bare type, no entity", "<!DOCTYPE r><r><v>1</v></r>", true, ""},
        {"after a comment and an instruction", "<?xml version=\"1.0\"?><!-- x --><?p y?>\n<!DOCTYPE r SYSTEM \"r.dtd\"><r/>", true, ""},
        {"nested entities", "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>", true, ""},
        {"plain SOAP", "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"urn:s\"><s:Body><v>ok &amp; 1</v></s:Body></s:Envelope>", false,
         "ok & 1"},
        {"the declaration's text inside the document", "<r><![CDATA[<!DOCTYPE r>]]><!-- <!DOCTYPE r> --></r>", false, "<!DOCTYPE r>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        PeerXmlReader r(c.xml);
        EXPECT_EQ(r.declaraTipo(), c.recusado);
        EXPECT_EQ(PeerXmlReader::temDeclaracaoTipo(c.xml), c.recusado);
        EXPECT_EQ(textoLido(r), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.hasError(), c.recusado) << r.errorString().toStdString();
        if (c.recusado) {
            EXPECT_EQ(r.error(), QXmlStreamReader::CustomError);
            EXPECT_TRUE(r.errorString().contains(QStringLiteral("declaração de tipo")));
        }
        // The same text handed over already decoded.
        PeerXmlReader t(QString::fromUtf8(c.xml));
        EXPECT_EQ(t.declaraTipo(), c.recusado);
        EXPECT_EQ(textoLido(t), QString::fromUtf8(c.texto));
    }
}

TEST(PeerXmlReader, TheTypeIsFoundInAnyEncodingAndAReaderLoopEndsAtOnce)
{
    // UTF-16 with its byte-order mark: a search for the declaration's bytes would miss it.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray documento = utf16(QString::fromUtf8(entidadeRepetida(4)));
    ASSERT_FALSE(documento.contains("DOCTYPE"));
    PeerXmlReader r(documento);
    EXPECT_TRUE(r.declaraTipo());
    EXPECT_FALSE(r.readNextStartElement());
    EXPECT_TRUE(r.readElementText().isEmpty());
    EXPECT_TRUE(r.atEnd());

    // A malformed document is the reader's usual error, not a refused type.
    PeerXmlReader m(QByteArray("<r><v>1</r>"));
    EXPECT_FALSE(m.declaraTipo());
    textoLido(m);
    EXPECT_EQ(m.error(), QXmlStreamReader::NotWellFormedError);
}

} // namespace
