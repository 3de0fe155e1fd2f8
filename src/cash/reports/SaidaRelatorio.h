#pragma once
// Where the text cash reports go and how they end, shared by the reports of an opening and of a
// day: the wait message, the widths of a printer profile, opening the port or file, the coupon
// header of thermal printers, the cutter, and the sending of a management report's lines.
#include "cash/reports/RelatorioCaixa.h"

class ArquivoImpressao;

namespace RelatorioCaixa {

// The wait message, shown without waiting for the operator and closed when the scope ends.
class MensagemEspera
{
public:
    MensagemEspera();
    ~MensagemEspera();
    MensagemEspera(const MensagemEspera &) = delete;
    MensagemEspera &operator=(const MensagemEspera &) = delete;
};

int larguraRelatorio(const tImpressora &imp);
int larguraComprimida(const tImpressora &imp);

// After the last line of a text report on the report printer: the receipt header for the next
// form on continuous paper, or the roll feed on a thermal printer.
void finalImpressora(Contexto &c, ArquivoImpressao &F, DestinoTexto &saida);
// Opens where the report goes: the printer port of the profile, or the file asked for.
[[nodiscard]] bool abrirDestino(const Contexto &c, ArquivoImpressao &F, const QString &arquivo);
// Sends the sections to the opened file; a thermal printer starts with the coupon header.
void iniciarSaida(Contexto &c, ArquivoImpressao &F, DestinoTexto &saida);
// The cutter command of the profile, when it has one.
void guilhotina(Contexto &c);

// A report file to show in the viewer, in the temporary report folder (made when missing; the
// system's temporary folder when none is set).
QString ArquivoTemporario(const QString &Nome);

// Sends the lines of an open management report: on MFD printers of models 1, 2, 7 and 8 in
// blocks (the first line alone, then ten lines a call, each line ended by CR LF; a last block of
// blanks is not sent), on the others one line a call. False at the first line the printer
// refuses (the management report stays open).
[[nodiscard]] bool ImprimirLinhasGerencial(const QStringList &Linhas, int Modelo, bool MFD);
// The lines as one management report: opened, sent as above and closed. False when the printer
// does not open it or refuses a line.
[[nodiscard]] bool ImprimirRelatorioGerencial(const QStringList &Linhas, int Modelo, bool MFD);

} // namespace RelatorioCaixa
