// Readings, identity queries and programming of the printer; port and presence.
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_interno.h"

#include "core/TMDCore.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

namespace Untecf {

using namespace interno;
namespace B = Untbematech;

bool EcfAbrirPorta(int Modelo)
{
    return semChamada(Operacao::EcfAbrirPorta, Modelo);
}

bool EcfFecharPorta(int Modelo)
{
    return semChamada(Operacao::EcfFecharPorta, Modelo);
}

bool VerificaECFLigado(int Modelo)
{
    return chamar(Operacao::VerificaECFLigado, Modelo, [] { return B::Bem1_VerificaECFLigado(); });
}

bool AnalisarRetorno(int Modelo)
{
    return chamar(Operacao::AnalisarRetorno, Modelo, [] { return B::Bem1_AnalisarRetorno(-27, true); });
}

bool LeituraX(int Modelo)
{
    if (!chamadaValidada(false, true, false, true))
        return false;
    const bool ok = chamar(Operacao::LeituraX, Modelo, [] { return B::Bem1_LeituraX(); });
    const GanchosECF &g = GanchosECF::instancia();
    if (ok && MD->gb_SISTHMLG && g.atualizarEstPosicaoDiaAnt)
        g.atualizarEstPosicaoDiaAnt(MD->iLojaPadrao);
    return ok;
}

bool LeituraMFData(int Modelo, const QString &DataInicial, const QString &DataFinal, bool Completa)
{
    Q_UNUSED(DataInicial); Q_UNUSED(DataFinal); Q_UNUSED(Completa);
    if (!chamadaValidada(false, true, false, true))
        return false;
    return semChamada(Operacao::LeituraMFData, Modelo);
}

bool LeituraMFReducao(int Modelo, const QString &Inicial, const QString &Final, bool Completa)
{
    Q_UNUSED(Inicial); Q_UNUSED(Final); Q_UNUSED(Completa);
    if (!chamadaValidada(false, true, false, true))
        return false;
    return semChamada(Operacao::LeituraMFReducao, Modelo);
}

bool DataHoraReducao(int Modelo, QString &Data, QString &Hora, bool Validar)
{
    if (Validar && !chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::DataHoraReducao, Modelo, [&] { return B::Bem1_DataHoraReducao(Data, Hora); });
}

bool DataHoraImpressora(int Modelo, QString &Data, QString &Hora, bool Validar)
{
    if (Validar && !chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::DataHoraImpressora, Modelo, [&] { return B::Bem1_DataHoraImpressora(Data, Hora); });
}

bool DataMovimento(int Modelo, QString &Data, bool Validar)
{
    if (Validar && !chamadaValidada(false, true, false, false))
        return false;
    const bool ok = chamar(Operacao::DataMovimento, Modelo, [&] { return B::Bem1_DataMovimento(Data); });
    if (ok)
        Data = Data.trimmed();
    return ok;
}

namespace {

// The kiosk's closing mode does not ask again: it leaves error code 4.
bool validarSerie()
{
    TMD &m = *MD;
    if (!m.bPDV_AUTOATENDIMENTOFECHATO)
        return chamadaValidada(false, true, false, false);
    QString serie, data;
    if (ValidarECF(m.iECF, serie, data, false, true, false, false))
        return true;
    m.iERROECF = 4;
    return false;
}

} // namespace

bool NumSerieVerFirmWare(int Modelo, QString &NumSerie, QString &Firmware, bool Validar)
{
    NumSerie.clear();
    Firmware.clear();
    if (Validar && !validarSerie())
        return false;
    const bool ok = chamar(Operacao::NumSerieVerFirmWare, Modelo,
                           [&] { return B::Bem1_NumSerieVerFirmWare(NumSerie, Firmware); });
    if (ok) {
        NumSerie = NumSerie.trimmed().left(20);
        Firmware = Firmware.trimmed();
    }
    return ok;
}

bool NumeroSerie(int Modelo, QString &NumSerie, bool Validar)
{
    if (Validar && !validarSerie())
        return false;
    const bool ok = chamar(Operacao::NumeroSerie, Modelo, [&] { return B::Bem1_NumSerie(NumSerie); });
    if (ok)
        NumSerie = NumSerie.trimmed().left(20);
    return ok;
}

bool NumeroECF(int Modelo, QString &Numero)
{
    const bool ok = chamar(Operacao::NumeroECF, Modelo, [&] { return B::Bem1_NumeroECF(Numero); });
    if (ok)
        Numero = Numero.trimmed();
    return ok;
}

bool NumeroUsuario(int Modelo, QString &Numero)
{
    return chamar(Operacao::NumeroUsuario, Modelo, [&] { return B::Bem1_NumeroUsuario(Numero); });
}

bool ParamDescontoISSQN(int Modelo, QString &Valor)
{
    return chamar(Operacao::ParamDescontoISSQN, Modelo, [&] { return B::Bem1_ParamDescontoISSQN(Valor); });
}

bool NumeroCCF(int Modelo, QString &CCF)
{
    CCF.clear();
    const bool ok = chamar(Operacao::NumeroCCF, Modelo, [&] { return B::Bem1_NumeroCCF(CCF); });
    if (ok)
        CCF = CCF.trimmed();
    return ok;
}

bool ObterCNPJ_IE(int Modelo, QString &CNPJ, QString &IE)
{
    return chamar(Operacao::ObterCNPJ_IE, Modelo, [&] { return B::Bem1_ObterCNPJ_IE(CNPJ, IE); });
}

bool RetornarAliquotas(int Modelo, QString &Aliquotas)
{
    return chamar(Operacao::RetornarAliquotas, Modelo, [&] { return B::Bem1_RetornarAliquotas(Aliquotas); });
}

bool MFAdicional(int Modelo, QString &Letra)
{
    return chamar(Operacao::MFAdicional, Modelo, [&] { return B::Bem1_MFAdicional(Letra); });
}

bool NumeroGNF(int Modelo, QString &GNF)
{
    return chamar(Operacao::NumeroGNF, Modelo, [&] { return B::Bem1_NumeroGNF(GNF); });
}

bool NumeroGRG(int Modelo, QString &GRG)
{
    return chamar(Operacao::NumeroGRG, Modelo, [&] { return B::Bem1_NumeroGRG(GRG); });
}

bool NumeroCDC(int Modelo, QString &CDC)
{
    return chamar(Operacao::NumeroCDC, Modelo, [&] { return B::Bem1_NumeroCDC(CDC); });
}

bool NumeroGT(int Modelo, QString &GT)
{
    return chamar(Operacao::NumeroGT, Modelo, [&] { return B::Bem1_NumeroGT(GT); });
}

bool ObterIM(int Modelo, QString &IM)
{
    return chamar(Operacao::ObterIM, Modelo, [&] { return B::Bem1_ObterIM(IM); });
}

bool ObterRazaoSocial(int Modelo, QString &Razao)
{
    return chamar(Operacao::ObterRazaoSocial, Modelo, [&] { return B::Bem1_ObterRazaoSocial(Razao); });
}

bool DataHoraSoftBasicoMFAdicional(int Modelo, QString &Data, QString &Hora, QString &Letra)
{
    return chamar(Operacao::DataHoraSoftBasicoMFAdicional, Modelo,
                  [&] { return B::Bem1_DataHoraSB(Data, Hora, Letra); });
}

bool RetornarFormasPagtoECF(int Modelo, QString &Formas)
{
    return chamar(Operacao::RetornarFormasPagtoECF, Modelo, [&] { return B::Bem1_RetornarFormasPagtoECF(Formas); });
}

bool ProgramarAliquota(int Modelo, const QString &Aliquota)
{
    return chamar(Operacao::ProgramarAliquota, Modelo, [&] { return B::Bem1_ProgramarAliquota(Aliquota); });
}

bool ProgramarRelatorioGerencial(int Modelo, const QString &Indice, const QString &Nome)
{
    return chamar(Operacao::ProgramarRelatorioGerencial, Modelo,
                  [&] { return B::Bem1_ProgramarRelatorioGerencial(Indice, Nome); });
}

bool ProgramarFormaPagamento(int Modelo, const QString &Nome, const QString &Param1, const QString &Param2)
{
    Q_UNUSED(Param2);
    return chamar(Operacao::ProgramarFormaPagamento, Modelo,
                  [&] { return B::Bem1_ProgramarFormaPagamento(Nome, Param1); });
}

bool ProgramarHorarioVerao(int Modelo)
{
    if (!chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::ProgramarHorarioVerao, Modelo, [] { return B::Bem1_ProgramarHorarioVerao(); });
}

bool ProgramarArredondamento(int Modelo, bool Valor)
{
    if (!chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::ProgramarArredondamento, Modelo, [&] { return B::Bem1_ProgramarArredondamento(Valor); });
}

bool ProgramarTruncamento(int Modelo, bool Valor)
{
    if (!chamadaValidada(false, true, false, false))
        return false;
    return chamar(Operacao::ProgramarTruncamento, Modelo, [&] { return B::Bem1_ProgramarTruncamento(Valor); });
}

} // namespace Untecf
