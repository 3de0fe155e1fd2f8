#pragma once
// A print job: the "text file" a document writer fills line by line. It goes to one output:
// a device or plain file, a raw network printer socket, the CUPS queue, a job file for the
// print-manager program, or memory (tests and previews). Every write is flushed at once; a
// failed write or close throws ErroImpressao.
#include "printing/PaginaCodigo.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

class ErroImpressao : public std::runtime_error
{
public:
    explicit ErroImpressao(const QString &texto);
    QString texto() const { return QString::fromUtf8(what()); }
};

// Where the bytes of a job end up.
class SaidaImpressao
{
public:
    virtual ~SaidaImpressao();
    virtual void escrever(const QByteArray &dados) = 0; // throws ErroImpressao
    virtual void fechar() = 0;                           // throws ErroImpressao
    // Gives the job up; by default the same as closing. A job file throws its part away.
    virtual void descartar() { fechar(); }
};

// Ports a store types in the printer registration:
//   "tcp://host[:port]" or "socket://host[:port]"  raw network printer (port 9100 by default)
//   "lp:" / "lp:QUEUE" / "cups:QUEUE"              the CUPS queue (default queue when empty)
//   "file:PATH"                                    appended to a file (a paper roll kept on disk)
//   "LPT1".."LPT9", "PRN", "COM1".."COM99"         the machine's printer and serial devices
//   anything else                                  a device or file path, opened for writing
// Relative paths are taken from the data folder. The environment variable MENDRO_PORTA_<NAME>
// (MENDRO_PORTA_COM1=/dev/ttyUSB0) points a device name elsewhere. Throws ErroImpressao when it cannot be opened.
std::unique_ptr<SaidaImpressao> abrirSaidaPorta(const QString &porta);
// A job file for the print manager: written under a temporary name and renamed to `arquivo` only
// when closed, so the manager never sees part of a job. Fails (ErroImpressao) when the name or its
// temporary name is taken.
std::unique_ptr<SaidaImpressao> abrirSaidaTrabalho(const QString &arquivo);
// The device or file a port name stands for ("LPT1" gives the first line printer).
QString caminhoDispositivo(const QString &porta);

// Time limits of the network printer (milliseconds).
struct TemposRede
{
    int conexao = 3000;
    int escrita = 10000;
};
void definirTemposRede(const TemposRede &t);
TemposRede temposRede();

class ArquivoImpressao
{
public:
    ArquivoImpressao();
    ~ArquivoImpressao(); // an open job is closed quietly; an open job file is deleted
    ArquivoImpressao(const ArquivoImpressao &) = delete;
    ArquivoImpressao &operator=(const ArquivoImpressao &) = delete;

    void abrir(std::unique_ptr<SaidaImpressao> saida);
    // A job kept in memory; conteudo() gives its bytes.
    void abrirMemoria();
    bool aberto() const { return bool(m_saida); }
    // From here on the text goes in that table, and the printer is told so first (ESC t n). A job
    // opened without it writes Latin-1 and selects nothing.
    void selecionarPagina(PaginaCodigo pagina);
    PaginaCodigo pagina() const { return m_pagina; }
    // The text in the job's code page.
    void escrever(const QString &texto);
    void escreverBytes(const QByteArray &dados);
    void fechar();
    // Gives up the job: closed quietly and, when it is a job file, thrown away before it ever
    // gets its final name, so that the print manager never prints it.
    void abandonar();

    // Everything written to this job (all outputs keep a copy).
    const QByteArray &conteudo() const { return m_copia; }
    // The same as text, one character per byte (the bytes as Latin-1, whatever the job's table).
    QString texto() const { return QString::fromLatin1(m_copia); }
    // The name of the job file, when the job went to the print manager.
    QString nomeArquivo;

private:
    std::unique_ptr<SaidaImpressao> m_saida;
    QByteArray m_copia;
    PaginaCodigo m_pagina = PaginaCodigo::Latin1;
};

// The text as Latin-1 single bytes for a device with no table of its own (the customer display):
// characters up to 255 as their code, the others without accents or as "?".
QByteArray textoImpressora(const QString &texto);
