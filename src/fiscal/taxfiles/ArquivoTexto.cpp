/*
 * Writes lines as Latin-1 text through a buffer of about one megabyte, which descarregar passes to
 * an atomic writer opened at the first flush. The first error stays in m_erro and turns later
 * writes into no-ops, so a caller needs to test just concluir. That call comes once and last: it
 * flushes the rest and confirms the file.
 */
#include "fiscal/taxfiles/ArquivoTexto.h"

#include "core/ArquivoAtomico.h"

#include <QStringEncoder>

namespace Untsintegra {

namespace {
constexpr qsizetype kFatia = 1 << 20;
}

ArquivoAnsi::ArquivoAnsi(const QString &Arquivo) : m_arquivo(Arquivo), m_ansi(QStringEncoder::Latin1)
{
    m_fatia.reserve(kFatia + 4096);
}

ArquivoAnsi::~ArquivoAnsi() = default;

bool ArquivoAnsi::descarregar()
{
    if (!m_erro.isEmpty())
        return false;
    if (!m_atomico) {
        m_atomico = std::make_unique<ArquivoAtomico>(m_arquivo);
        if (!m_atomico->abrir(m_erro))
            return false;
    }
    if (!m_atomico->escrever(m_fatia, m_erro))
        return false;
    m_fatia.clear();
    return true;
}

void ArquivoAnsi::escrever(const QString &Linha)
{
    if (!m_erro.isEmpty())
        return;
    // encoded straight into the slice: no encoder and no byte array made for each line
    const qsizetype antes = m_fatia.size();
    // requiredSpace is an upper bound; the 2 is for CR LF, and the later resize cuts the slice to
    // what was really written.
    m_fatia.resize(antes + m_ansi.requiredSpace(Linha.size()) + 2);
    char *fim = m_ansi.appendToBuffer(m_fatia.data() + antes, Linha);
    *fim++ = '\r';
    *fim++ = '\n';
    m_fatia.resize(fim - m_fatia.constData());
    ++m_linhas;
    // written a slice at a time: a year's file is never held in memory
    if (m_fatia.size() >= kFatia)
        (void)descarregar();
}

void ArquivoAnsi::escreverBytes(const QByteArray &Linhas)
{
    if (!m_erro.isEmpty())
        return;
    m_fatia += Linhas;
    if (m_fatia.size() >= kFatia)
        (void)descarregar();
}

bool ArquivoAnsi::concluir(QString &Erro)
{
    // With no line written m_atomico is still null, so the flush runs anyway and an empty file is
    // put in place.
    if (m_erro.isEmpty() && (!m_fatia.isEmpty() || !m_atomico))
        (void)descarregar();
    if (!m_erro.isEmpty() || !m_atomico->confirmar(m_erro)) {
        Erro = m_erro;
        m_atomico.reset();
        return false;
    }
    m_atomico.reset();
    return true;
}

bool GravarLinhasAnsi(const QString &Arquivo, const QStringList &Linhas, QString &Erro)
{
    ArquivoAnsi arquivo(Arquivo);
    for (const QString &linha : Linhas)
        arquivo.escrever(linha);
    return arquivo.concluir(Erro);
}

} // namespace Untsintegra
