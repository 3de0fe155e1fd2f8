#pragma once
// What the interactive card clients' receipts share on the fiscal printer: the spacing and cut
// between receipts, the lines sent one by one or gathered ten at a time, and the payment
// method's name on the printer.
#include "core/Gancho.h"

#include <QString>
#include <QStringList>

namespace ImpressaoTef {

// The fiscal printer as the card receipts reach it: the facade's operations they use and the
// wait between two receipts or before a retry. Born with the facade and a real wait; a test puts
// a printer of its own in their place.
struct Impressora
{
    static constexpr const char *Registro = "ImpressoraTef";
    Impressora();

    Gancho<bool(int Modelo, const QString &NumSerie, const QString &CCF, const QString &FormaPagto, const QString &Valor,
                const QString &COO)>
        abrirCupomNFV{Registro, "abrirCupomNFV"};
    Gancho<bool(int Modelo, const QString &Texto)> imprimirTextoNF{Registro, "imprimirTextoNF"};
    Gancho<bool(int Modelo)> abrirRelGerencial{Registro, "abrirRelGerencial"};
    Gancho<bool(int Modelo, const QString &Texto)> imprTextoRelGerencial{Registro, "imprTextoRelGerencial"};
    Gancho<bool(int Modelo, const QString &Tipo)> funcFecharCupomNFV{Registro, "funcFecharCupomNFV"};
    Gancho<void(int Modelo, const QString &Tipo)> fecharCupomNFV{Registro, "fecharCupomNFV"};
    Gancho<bool(int Modelo)> acionarGuilhotina{Registro, "acionarGuilhotina"};
    Gancho<int(int Modelo)> quantidadeColunas{Registro, "quantidadeColunas"};
    Gancho<bool(int Modelo, QString &COO)> numeroCupom{Registro, "numeroCupom"};
    Gancho<void(int ms)> esperar{Registro, "esperar"};

    // The one instance the receipts use.
    static Impressora &instancia();
    // Back to the facade and the real wait.
    void restaurar();
};

// The facade's operations, through the printer above.
[[nodiscard]] bool AbrirCupomNFV(int Modelo, const QString &NumSerie, const QString &CCF, const QString &FormaPagto,
                                 const QString &Valor, const QString &COO);
[[nodiscard]] bool ImprimirTextoNF(int Modelo, const QString &Texto);
[[nodiscard]] bool AbrirRelGerencial(int Modelo);
[[nodiscard]] bool ImprTextoRelGerencial(int Modelo, const QString &Texto);
[[nodiscard]] bool FuncFecharCupomNFV(int Modelo, const QString &Tipo);
void FecharCupomNFV(int Modelo, const QString &Tipo);
[[nodiscard]] bool AcionarGuilhotina(int Modelo);
int QuantidadeColunas(int Modelo);
[[nodiscard]] bool NumeroCupom(int Modelo, QString &COO);

// The retry question retries by itself (no operator asked): not in TEF homologation mode, fewer
// than three automatic retries made for the transaction and the printer answering again after a
// communication error.
[[nodiscard]] bool RetentativaAutomatica(int Retentativas);

// The spacing and the cut between two receipts, in the open management report (true) or bound
// receipt (false); false when a printer command failed.
[[nodiscard]] bool Espacamento(bool Relatorio);
// The lines into the open report or bound receipt: one by one in homologation mode, else padded
// to the printer's columns and sent ten at a time, a chunk also ending at a line holding FimVia.
[[nodiscard]] bool ImprimirLinhas(bool Relatorio, const QStringList &Linhas, const QString &FimVia);
// The payment method's name on this terminal's fiscal printer.
QString NomeFinalizador(int FIN_CODIGO);
// Waits that long letting the screen work.
void Esperar(int ms);

// A receipt file the card client wrote, as its lines (trailing blank lines left out). A receipt is
// a few kilobytes (two copies of some forty lines); a file past kLimiteComprovante is no receipt
// and is refused unread, as the client's answer files are.
constexpr qint64 kLimiteComprovante = 256 * 1024;
enum class LeituraComprovante { Lido, Ausente, Grande };
[[nodiscard]] LeituraComprovante LerComprovante(const QString &Arquivo, QStringList &Linhas);
// What the operator reads when a receipt file could not be taken: `Ausente` or `Grande`.
QString FaltaComprovante(LeituraComprovante Leitura, const QString &Arquivo);

} // namespace ImpressaoTef
