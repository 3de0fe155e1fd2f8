#pragma once
// The one way to read XML that came from outside: a service's answer, a file another program
// left for us, a document carried inside either of them.
//
// A document that declares a type (<!DOCTYPE ...>) is refused before anything in it is read: the
// declarations of a DTD let a few kilobytes expand into hundreds of megabytes as their entities are
// referenced, and no peer of ours needs one. The reader then starts in error, so a loop over it
// ends at once with hasError() and errorString() saying why; the caller treats it as any invalid
// answer and applies nothing.
//
//      PeerXmlReader r(resposta.corpo);
//      while (r.readNextStartElement()) ...
//      if (r.hasError()) ... // "the answer was invalid", nothing applied
//
// Everything else is QXmlStreamReader's own (no external entity is ever fetched by it).
#include <QXmlStreamReader>

class PeerXmlReader : public QXmlStreamReader
{
public:
    explicit PeerXmlReader(const QByteArray &xml);
    explicit PeerXmlReader(const QString &xml);

    // The document declared a type and was refused.
    bool declaraTipo() const { return m_declaraTipo; }

    // True when `xml` declares a type before its root element.
    static bool temDeclaracaoTipo(const QByteArray &xml);
    static bool temDeclaracaoTipo(const QString &xml);

private:
    void recusarSeDeclaraTipo(bool declara);
    bool m_declaraTipo = false;
};
