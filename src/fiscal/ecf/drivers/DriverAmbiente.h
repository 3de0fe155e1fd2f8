#pragma once
// What the fiscal-printer drivers need from around them: the waits, the keyboard and mouse block,
// the repaint of the open screens, the card-payment operator dialog and the payment register of
// the fiscal documents. The program (or a test) installs its own; the waits, the repaint and the
// input block are born with their real behaviour on this platform.
#include "core/Gancho.h"

#include <QString>
#include <functional>

// One payment of a fiscal document for the ECFR07 register: model, serial number, COO, CCF, GNF,
// payment-means name, position from 1, value paid, without GNF, reversal flag, reversed value.
struct DadosECFR07
{
    int Modelo = 0;
    QString NumSerie{};
    QString COO{};
    QString CCF{};
    QString GNF{};
    QString MeioPagto{};
    int NumFina = 0;
    QString Valor{};
    bool ZerarGNF = false;
    QString Estorno = QStringLiteral("N");
    QString ValorEstornado = QStringLiteral("0");
};

struct DriverAmbiente
{
    static constexpr const char *Registro = "DriverAmbiente";
    // The real behaviour of the first three.
    static void DormirThread(int ms);
    static void SemBloqueioGlobal(bool bloquear);
    static void ProcessarEventos();

    // Sleeps on the calling thread (milliseconds).
    Gancho<void(int ms)> dormir{Registro, "dormir", &DormirThread};
    // Blocks (true) or releases (false) the keyboard and mouse around device work. This platform
    // has no system-wide input block (the screens disable themselves instead): nothing to do.
    Gancho<void(bool bloquear)> bloquearEntrada{Registro, "bloquearEntrada", &SemBloqueioGlobal};
    // Repaints the open screens and lets pending window messages run.
    Gancho<void()> atualizarTela{Registro, "atualizarTela", &ProcessarEventos};
    // Shows the paper-out notice in the card-payment operator dialog and waits for its OK; answers
    // false when no card transaction of the sale is running (the notice then goes to the
    // out-of-paper form).
    Gancho<bool(const QString &texto)> mensagemTEF{Registro, "mensagemTEF"};
    // Shows the out-of-paper form; unset: the notice goes through Untfuncoes::Mensagem.
    Gancho<void()> mensagemSemPapel{Registro, "mensagemSemPapel"};
    // After the last payment of a coupon: identifies the sale's consumer on the printer when the
    // settings ask for it (the document kept in the sale, closing mode "D").
    Gancho<void()> identificarConsumidorVenda{Registro, "identificarConsumidorVenda"};
    // Records one payment of a fiscal document (ECFR07).
    Gancho<bool(const DadosECFR07 &Pagamento)> registrarECFR07{Registro, "registrarECFR07"};
    // Appends the electronic signature line of the legal files to the file; false when the file
    // does not exist or could not be signed.
    Gancho<bool(const QString &arquivo)> assinaturaDigital{Registro, "assinaturaDigital"};

    // The one instance the drivers use.
    static DriverAmbiente &instancia();
    // Back to the defaults.
    void restaurar();

    void Dormir(int ms) const;
    void BloquearEntrada(bool bloquear) const;
    void AtualizarTela() const;
};
