// Readings, identity queries and programming of the printer; port and presence.
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_interno.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"

namespace Untecf {

using namespace interno;

// Passes readings, queries and settings to the model's driver through chamar(), which takes the
// route from the dispatch table and either returns the fixed answer or runs the lambda on the
// driver. A fixed true runs no lambda, so the caller's output texts stay as they were unless the
// function cleared them first. Several functions go through chamadaValidada() beforehand, which
// can ask the operator to try again; a Validar flag, where there is one, lets the caller skip
// that. Some tidy the driver's text afterwards, on success only.
bool EcfAbrirPorta(int Modelo)
{
    return chamar(Operacao::EcfAbrirPorta, Modelo, [&](DriverECF &d) { return d.AbrirPorta(); });
}

// The table lets only models 6, 7 and 9 reach a driver here; 1 to 4 and 8 get true without a call,
// and 0, 5 and unknown codes get false.
bool EcfFecharPorta(int Modelo)
{
    return chamar(Operacao::EcfFecharPorta, Modelo, [&](DriverECF &d) { return d.FecharPorta(); });
}

// True does not prove that a printer answered: codes 0, 4, 5, 6 and unknown ones get it without a
// query.
bool VerificaECFLigado(int Modelo)
{
    return chamar(Operacao::VerificaECFLigado, Modelo, [&](DriverECF &d) { return d.VerificaECFLigado(); });
}

// Models 2 and 4 get true without a driver call, so for them this says nothing about the last
// command.
bool AnalisarRetorno(int Modelo)
{
    return chamar(Operacao::AnalisarRetorno, Modelo, [&](DriverECF &d) { return d.AnalisarRetorno(-27, true); });
}

bool LeituraX(int Modelo)
{
    // SemEfeito and MenuFiscal are on, while the movement date and the Z files are left out of the
    // check. A refusal ends here, before the printer receives anything.
    if (!chamadaValidada(false, true, false, true))
        return false;
    const bool ok = chamar(Operacao::LeituraX, Modelo, [&](DriverECF &d) { return d.LeituraX(); });
    const GanchosECF &g = GanchosECF::instancia();
    // Runs only after a successful X reading, with the setting on and the hook filled; its outcome
    // does not alter the result returned.
    if (ok && MDConfigFiscal->gb_SISTHMLG && g.atualizarEstPosicaoDiaAnt)
        g.atualizarEstPosicaoDiaAnt(MDIdentity->iLojaPadrao);
    return ok;
}

// The check comes before the route is looked up, so even a model whose answer is a fixed false can
// bring up the retry question first.
bool LeituraMFData(int Modelo, const QString &DataInicial, const QString &DataFinal, bool Completa)
{
    if (!chamadaValidada(false, true, false, true))
        return false;
    return chamar(Operacao::LeituraMFData, Modelo,
                  [&](DriverECF &d) { return d.LeituraMFData(DataInicial, DataFinal, Completa); });
}

bool LeituraMFReducao(int Modelo, const QString &Inicial, const QString &Final, bool Completa)
{
    if (!chamadaValidada(false, true, false, true))
        return false;
    return chamar(Operacao::LeituraMFReducao, Modelo, [&](DriverECF &d) { return d.LeituraMFReducao(Inicial, Final, Completa); });
}

// Unlike the printed reading of the same period, this one skips chamadaValidada(): a failure goes
// straight back to the caller with no retry question from here.
bool LeituraMFDataSerial(int Modelo, const QString &DataInicial, const QString &DataFinal, const QString &Arquivo,
                         bool Completa)
{
    return chamar(Operacao::LeituraMFDataSerial, Modelo,
                  [&](DriverECF &d) { return d.LeituraMFDataSerial(DataInicial, DataFinal, Arquivo, Completa); });
}

bool LeituraMFReducaoSerial(int Modelo, const QString &Inicial, const QString &Final, const QString &Arquivo,
                            bool Completa)
{
    return chamar(Operacao::LeituraMFReducaoSerial, Modelo,
                  [&](DriverECF &d) { return d.LeituraMFReducaoSerial(Inicial, Final, Arquivo, Completa); });
}

// Tipo, Inicial and Final are handed on untouched, so they must already have the form the model's
// driver expects.
bool DownloadMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, const QString &Arquivo)
{
    return chamar(Operacao::DownloadMFD, Modelo, [&](DriverECF &d) { return d.DownloadMFD(Tipo, Inicial, Final, Arquivo); });
}

bool DownloadMFDBinario(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final,
                        const QString &Arquivo)
{
    return chamar(Operacao::DownloadMFDBinario, Modelo,
                  [&](DriverECF &d) { return d.DownloadMFDbinario(Tipo, Inicial, Final, Arquivo); });
}

bool DownloadMFBinario(int Modelo, const QString &Arquivo)
{
    return chamar(Operacao::DownloadMFBinario, Modelo, [&](DriverECF &d) { return d.DownloadMFbinario(Arquivo); });
}

bool ArquivoMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, const QString &Arquivo,
                bool LeituraMF)
{
    return chamar(Operacao::ArquivoMFD, Modelo,
                  [&](DriverECF &d) { return d.ArquivoMFD(Tipo, Inicial, Final, Arquivo, LeituraMF); });
}

bool GerarRegistrosCAT52(int Modelo, const QString &Arquivo, const QDate &Data)
{
    return chamar(Operacao::GerarRegistrosCAT52, Modelo, [&](DriverECF &d) { return d.GerarRegistrosCAT52(Arquivo, Data); });
}

// Shares the operation of the single-day version, so both follow one table row and the observer
// cannot tell them apart; only the driver method differs.
bool GerarRegistrosCAT52Periodo(int Modelo, const QString &Arquivo, const QDate &Inicio, const QDate &Fim)
{
    return chamar(Operacao::GerarRegistrosCAT52, Modelo,
                  [&](DriverECF &d) { return d.GerarRegistrosCAT52Periodo(Arquivo, Inicio, Fim); });
}

bool RelTipo60Mestre(int Modelo)
{
    return chamar(Operacao::RelTipo60Mestre, Modelo, [&](DriverECF &d) { return d.RelTipo60Mestre(); });
}

bool RelTipo60Analitico(int Modelo)
{
    return chamar(Operacao::RelTipo60Analitico, Modelo, [&](DriverECF &d) { return d.RelTipo60Analitico(); });
}

// Only model 4 has a driver call in the table; the others get false and print nothing.
bool ImprimirConferenciaMesaFiscal(int Modelo, const QString &Mesa, const QString &Valor, const QString &Texto)
{
    Q_UNUSED(Texto); // the printer's closing of the check takes no text
    // the check is closed only when it was opened
    return chamar(Operacao::ImprimirConferenciaMesaFiscal, Modelo, [&](DriverECF &d) {
        // False can also mean that the check was opened and its closing failed, so it does not
        // prove that the printer received nothing.
        return d.AbrirConferenciaMesa(Mesa) && d.FecharConferenciaMesa(QStringLiteral("A"), QStringLiteral("$"), Valor);
    });
}

bool TransferenciaMesaFiscal(int Modelo, const QString &Origem, const QString &Destino)
{
    return chamar(Operacao::TransferenciaMesaFiscal, Modelo, [&](DriverECF &d) { return d.TransferenciaMesa(Origem, Destino); });
}

bool ItensMesaFiscal(int Modelo, const QString &Mesa, QList<ItemMesaFiscal> &Itens)
{
    // Emptied before the call, so a failed one cannot leave another table's items in the list.
    Itens.clear();
    QStringList linhas;
    if (!chamar(Operacao::ItensMesaFiscal, Modelo, [&](DriverECF &d) { return d.ItensMesa(Mesa, linhas); }))
        return false;
    for (const QString &l : linhas) {
        const QStringList c = l.split(QLatin1Char(';'));
        bool okQ = false, okV = false;
        // value() gives an empty text for a missing column, so a short line can be taken apart
        // before its size is tested below. The last two columns may carry a decimal comma: "2,50"
        // becomes "2.50" before Currency::fromString reads it.
        ItemMesaFiscal i{c.value(0).trimmed(), c.value(1).trimmed(), c.value(2).trimmed(),
                         Currency::fromString(QString(c.value(3)).replace(QLatin1Char(','), QLatin1Char('.')), &okQ),
                         Currency::fromString(QString(c.value(4)).replace(QLatin1Char(','), QLatin1Char('.')), &okV)};
        // One bad line rejects the whole answer, but the rows read before it stay in Itens, so the
        // list counts only when the result is true. An answer with no lines is accepted as an
        // empty table.
        if (c.size() < 5 || !okQ || !okV)
            return false; // an answer that is not the table's list
        Itens << i;
    }
    return true;
}

bool ImprimirCardapio(int Modelo)
{
    return chamar(Operacao::ImprimirCardapio, Modelo, [&](DriverECF &d) { return d.ImprimirCardapio(); });
}

// Tipo matters only on the driver path, which the table opens for model 4 alone; the report used
// for model 1 does not receive it.
bool ImprimirRelMesasAbertas(int Modelo, int Tipo)
{
    // the Daruma printer gets the program's own report of the open tables
    if (Modelo == 1)
        return ImpMesasAbertas(Modelo, true);
    return chamar(Operacao::ImprimirRelMesasAbertas, Modelo, [&](DriverECF &d) { return d.ImprimirRelMesasAbertas(Tipo); });
}

bool DataHoraReducao(int Modelo, QString &Data, QString &Hora, bool Validar)
{
    if (Validar && !chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::DataHoraReducao, Modelo, [&](DriverECF &d) { return d.DataHoraReducao(Data, Hora); });
}

// Runs under the operation of DataHoraReducao, sharing its table row and its notice to the
// observer. It has no validation step, so no retry question comes from here.
bool DataHoraReducaoSemAviso(int Modelo, QString &Data, QString &Hora)
{
    return chamar(Operacao::DataHoraReducao, Modelo, [&](DriverECF &d) { return d.DataHoraReducaoSemAviso(Data, Hora); });
}

// registrarDocumento() and finalizarDocumento() pass Validar as false, so the clock is read right
// after printing without a check that could stop for an answer.
bool DataHoraImpressora(int Modelo, QString &Data, QString &Hora, bool Validar)
{
    if (Validar && !chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::DataHoraImpressora, Modelo, [&](DriverECF &d) { return d.DataHoraImpressora(Data, Hora); });
}

bool DataMovimento(int Modelo, QString &Data, bool Validar)
{
    if (Validar && !chamadaValidada(false, true, false, false))
        return false;
    const bool ok = chamar(Operacao::DataMovimento, Modelo, [&](DriverECF &d) { return d.DataMovimento(Data); });
    // Trimmed on success only; after a failure the text is whatever the driver or the caller left
    // there and must not be used.
    if (ok)
        Data = Data.trimmed();
    return ok;
}

namespace {

// The kiosk's closing mode does not ask again: it leaves error code 4.
bool validarSerie()
{
    TMDCore &m = ModuloAtual();
    // The attended terminal may try again as often as the operator agrees; the unattended one
    // makes a single attempt below, with the same four flags.
    if (!MDIdentity(m).bPDV_AUTOATENDIMENTOFECHATO)
        return chamadaValidada(false, true, false, false);
    QString serie, data;
    if (ValidarECF(MDIdentity(m).iECF, serie, data, false, true, false, false))
        return true;
    // Written after ValidarECF returns, so this 4 replaces any code set during the check.
    MDIdentity(m).iERROECF = 4;
    return false;
}

} // namespace

bool NumSerieVerFirmWare(int Modelo, QString &NumSerie, QString &Firmware, bool Validar)
{
    // Cleared before the check, so a refused validation or a model without a driver call leaves
    // two empty texts instead of old values.
    NumSerie.clear();
    Firmware.clear();
    if (Validar && !validarSerie())
        return false;
    const bool ok = chamar(Operacao::NumSerieVerFirmWare, Modelo,
                           [&](DriverECF &d) { return d.NumSerieVerFirmWare(NumSerie, Firmware); });
    if (ok) {
        // Trimming comes first so that blanks do not use up the 20 characters kept: two blanks
        // followed by a 20-character serial still give the whole serial. The firmware text has no
        // such limit.
        NumSerie = NumSerie.trimmed().left(20);
        Firmware = Firmware.trimmed();
    }
    return ok;
}

// NumSerie is not cleared here, unlike in NumSerieVerFirmWare: after a refused check it still
// holds the caller's earlier text.
bool NumeroSerie(int Modelo, QString &NumSerie, bool Validar)
{
    if (Validar && !validarSerie())
        return false;
    const bool ok = chamar(Operacao::NumeroSerie, Modelo, [&](DriverECF &d) { return d.NumSerie(NumSerie); });
    if (ok)
        NumSerie = NumSerie.trimmed().left(20);
    return ok;
}

// Model 6 gets true without a call, so Numero keeps the caller's text, merely trimmed.
bool NumeroECF(int Modelo, QString &Numero)
{
    const bool ok = chamar(Operacao::NumeroECF, Modelo, [&](DriverECF &d) { return d.NumeroECF(Numero); });
    if (ok)
        Numero = Numero.trimmed();
    return ok;
}

bool NumeroUsuario(int Modelo, QString &Numero)
{
    return chamar(Operacao::NumeroUsuario, Modelo, [&](DriverECF &d) { return d.NumeroUsuario(Numero); });
}

bool ParamDescontoISSQN(int Modelo, QString &Valor)
{
    return chamar(Operacao::ParamDescontoISSQN, Modelo, [&](DriverECF &d) { return d.ParamDescontoISSQN(Valor); });
}

bool NumeroCCF(int Modelo, QString &CCF)
{
    // Models 4, 6 and 8 get a fixed true; clearing first makes their result an empty CCF instead
    // of an earlier coupon's number.
    CCF.clear();
    const bool ok = chamar(Operacao::NumeroCCF, Modelo, [&](DriverECF &d) { return d.NumeroCCF(CCF); });
    if (ok)
        CCF = CCF.trimmed();
    return ok;
}

// For models 4 and 6 the answer is true with both texts untouched. A caller that passes them in
// empty can tell this from a real reading.
bool ObterCNPJ_IE(int Modelo, QString &CNPJ, QString &IE)
{
    return chamar(Operacao::ObterCNPJ_IE, Modelo, [&](DriverECF &d) { return d.ObterCNPJ_IE(CNPJ, IE); });
}

bool RetornarAliquotas(int Modelo, QString &Aliquotas)
{
    return chamar(Operacao::RetornarAliquotas, Modelo, [&](DriverECF &d) { return d.RetornarAliquotas(Aliquotas); });
}

bool MFAdicional(int Modelo, QString &Letra)
{
    return chamar(Operacao::MFAdicional, Modelo, [&](DriverECF &d) { return d.MFAdicional(Letra); });
}

// Codes 0, 4, 5, 6 and unknown ones get true with no reading, and GNF keeps its earlier content.
// The same routes apply to GRG, CDC, GT, IM and the Razao text below.
bool NumeroGNF(int Modelo, QString &GNF)
{
    return chamar(Operacao::NumeroGNF, Modelo, [&](DriverECF &d) { return d.NumeroGNF(GNF); });
}

bool NumeroGRG(int Modelo, QString &GRG)
{
    return chamar(Operacao::NumeroGRG, Modelo, [&](DriverECF &d) { return d.NumeroGRG(GRG); });
}

bool NumeroCDC(int Modelo, QString &CDC)
{
    return chamar(Operacao::NumeroCDC, Modelo, [&](DriverECF &d) { return d.NumeroCDC(CDC); });
}

bool NumeroGT(int Modelo, QString &GT)
{
    return chamar(Operacao::NumeroGT, Modelo, [&](DriverECF &d) { return d.NumeroGT(GT); });
}

bool ObterIM(int Modelo, QString &IM)
{
    return chamar(Operacao::ObterIM, Modelo, [&](DriverECF &d) { return d.ObterIM(IM); });
}

bool ObterRazaoSocial(int Modelo, QString &Razao)
{
    return chamar(Operacao::ObterRazaoSocial, Modelo, [&](DriverECF &d) { return d.ObterRazaoSocial(Razao); });
}

bool DataHoraSoftBasicoMFAdicional(int Modelo, QString &Data, QString &Hora, QString &Letra)
{
    return chamar(Operacao::DataHoraSoftBasicoMFAdicional, Modelo,
                  [&](DriverECF &d) { return d.DataHoraSB(Data, Hora, Letra); });
}

bool RetornarFormasPagtoECF(int Modelo, QString &Formas)
{
    return chamar(Operacao::RetornarFormasPagtoECF, Modelo, [&](DriverECF &d) { return d.RetornarFormasPagtoECF(Formas); });
}

// The table has no fixed true for this operation, so true comes only from a driver; models 3, 5
// and 6 get false.
bool ProgramarAliquota(int Modelo, const QString &Aliquota)
{
    return chamar(Operacao::ProgramarAliquota, Modelo, [&](DriverECF &d) { return d.ProgramarAliquota(Aliquota); });
}

bool ProgramarRelatorioGerencial(int Modelo, const QString &Indice, const QString &Nome)
{
    return chamar(Operacao::ProgramarRelatorioGerencial, Modelo,
                  [&](DriverECF &d) { return d.ProgramarRelatorioGerencial(Indice, Nome); });
}

bool ProgramarFormaPagamento(int Modelo, const QString &Nome, const QString &Param1, const QString &Param2)
{
    // the Epson printer also takes the means' number (the third text)
    return chamar(Operacao::ProgramarFormaPagamento, Modelo,
                  [&](DriverECF &d) { return d.ProgramarFormaPagamentoNumero(Nome, Param1, Param2); });
}

bool ProgramarHorarioVerao(int Modelo)
{
    // MenuFiscal is false in this check, unlike in the X and fiscal-memory readings; the two
    // settings below use the same flags.
    if (!chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::ProgramarHorarioVerao, Modelo, [&](DriverECF &d) { return d.ProgramarHorarioVerao(); });
}

// Models 1 to 4, 7 and 8 have a driver call; 6 and 9 get false even after the check has passed.
bool ProgramarArredondamento(int Modelo, bool Valor)
{
    if (!chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::ProgramarArredondamento, Modelo, [&](DriverECF &d) { return d.ProgramarArredondamento(Valor); });
}

// Follows the same routes as ProgramarArredondamento but is a separate command: this function does
// not itself touch the rounding setting.
bool ProgramarTruncamento(int Modelo, bool Valor)
{
    if (!chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::ProgramarTruncamento, Modelo, [&](DriverECF &d) { return d.ProgramarTruncamento(Valor); });
}

} // namespace Untecf
