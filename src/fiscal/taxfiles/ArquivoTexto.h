#pragma once
// Tax and export text files: the lines in the single-byte code page, each ended by CR LF, saved
// in one step through the atomic writer (a failure leaves the old file, or none).
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <memory>

class ArquivoAtomico;

namespace Untsintegra {

[[nodiscard]] bool GravarLinhasAnsi(const QString &Arquivo, const QStringList &Linhas, QString &Erro);

// The same file written a line at a time, as its lines are made, none of them kept: put in place
// by concluir (empty when no line came), given up (no file written) when concluir is not called.
class ArquivoAnsi
{
public:
    explicit ArquivoAnsi(const QString &Arquivo);
    ~ArquivoAnsi();
    void escrever(const QString &Linha);
    // Lines already in the file's code page, each ended by CR LF, as they are.
    void escreverBytes(const QByteArray &Linhas);
    int linhas() const { return m_linhas; }
    // Puts the file in place; false with the reason when a write failed or no line was written.
    [[nodiscard]] bool concluir(QString &Erro);

private:
    bool descarregar();

    QString m_arquivo;
    std::unique_ptr<ArquivoAtomico> m_atomico;
    QByteArray m_fatia;
    QStringEncoder m_ansi;
    QString m_erro;
    int m_linhas = 0;
};

} // namespace Untsintegra
