// The fiscal day and the clock: the printer's clock within 60 minutes of the computer's, its
// movement date equal to the cash date, the day open or pending, and the Z-reduction queries.
#include "core/Titulos.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_interno.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"

#include <QDateTime>
#include <cstdlib>

namespace Untecf {

using namespace interno;

namespace {

QDateTime momento(const QString &data, const QString &hora)
{
    const QDate d = Untfuncoes::TextoParaData(data);
    QTime t = QTime::fromString(hora.trimmed(), QStringLiteral("hh:mm:ss"));
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t);
}

} // namespace

bool ValidarDataHora(int Modelo, bool ValidarDataMovimento, QString &DataMovimento)
{
    TMDCore &m = ModuloAtual();
    QString data, hora;
    if (!DataHoraImpressora(Modelo, data, hora, false))
        return false;
    const QDateTime impressora = momento(data, hora);
    if (!impressora.isValid()) {
        liberarEntrada();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("OPERAÇÃO NÃO REALIZADA. A data/hora da impressora fiscal inválida."));
        return false;
    }
    const QDate dataImpressora = impressora.date();
    const QDateTime computador = QDateTime::currentDateTime();
    const qint64 minutos = std::llabs(computador.secsTo(impressora)) / 60;
    if (minutos > 60) {
        const QString f = QStringLiteral("dd/MM/yyyy hh:mm:ss");
        aviso(kAtencao, QStringLiteral("OPERAÇÃO NÃO REALIZADA. A diferença de horário entre o computador (")
                           + computador.toString(f) + QStringLiteral(") e a impressora fiscal (") + impressora.toString(f)
                           + QStringLiteral(") é superior a 60 minutos."));
        return false;
    }
    if (!ValidarDataMovimento)
        return true;

    QString mov;
    if (!Untecf::DataMovimento(Modelo, mov, false))
        return false;
    const QDate dataMov = Untfuncoes::TextoParaData(mov);
    const QString fd = QStringLiteral("dd/MM/yyyy");
    if (!dataMov.isValid()) {
        DataMovimento.clear();
        if (dataImpressora > MDIdentity(m).dCAI_DATA) {
            aviso(kAtencao, QStringLiteral("OPERAÇÃO NÃO REALIZADA. Realize o encerramento do dia ") + MDIdentity(m).dCAI_DATA.toString(fd)
                               + QStringLiteral(" e uma abertura de caixa para o dia ") + dataImpressora.toString(fd)
                               + QLatin1Char('.'));
            return false;
        }
        return true;
    }
    DataMovimento = mov.trimmed();
    if (dataMov != MDIdentity(m).dtDataMovimentoECF.date()) {
        MDIdentity(m).dtDataMovimentoECF = QDateTime(dataMov, QTime(0, 0));
        // The stored copy of the printer's date (shown when it fails) is written again at the next check.
        if (!AtualizarDataMovimentoECF(MDIdentity(m).sNumeroSerieECF, MDIdentity(m).dtDataMovimentoECF))
            logPDV(QStringLiteral("ValidacaoECF"), QStringLiteral("Data de movimento do ECF não gravada no cadastro."));
    }
    if (dataMov != MDIdentity(m).dCAI_DATA) {
        aviso(kAtencao, QStringLiteral("OPERAÇÃO NÃO REALIZADA. A data do caixa (") + MDIdentity(m).dCAI_DATA.toString(fd)
                           + QStringLiteral(") está diferente da data de mov. da imp. fiscal (") + dataMov.toString(fd)
                           + QStringLiteral(")."));
        return false;
    }
    return true;
}

bool AtualizarDataMovimentoECF(const QString &NumSerie, const QDateTime &DataMovimento)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADECF SET ECF_DATAMOVIMENTO = :DATA WHERE ECF_NUMSERIE = :SERIE"), 3,
                     TMDDatabase::ibtAuxiliar, {{"DATA", DataMovimento.date()}, {"SERIE", NumSerie.trimmed()}})
        == TMDDatabase::rsOk;
}

bool DiaAbertoECF(int Modelo, bool &DiaAberto)
{
    return chamar(Operacao::DiaAbertoECF, Modelo, [&](DriverECF &d) {
        bool aberto = false;
        const bool ok = d.DiaAberto(aberto);
        if (ok)
            DiaAberto = aberto;
        return ok;
    });
}

bool ZPendente(int Modelo, bool &Pendente)
{
    return chamar(Operacao::ZPendente, Modelo, [&](DriverECF &d) {
        bool pendente = false;
        const bool ok = d.ZPendente(pendente);
        if (ok)
            Pendente = pendente;
        return ok;
    });
}

bool ValidarDiaOperante(int Modelo, bool ExibirMensagem, bool &DiaAberto, bool NaoConsultar)
{
    DiaAberto = false;
    if (NaoConsultar && !MDConfigFiscal->gb_SISTHMLG) {
        DiaAberto = true;
        return true;
    }
    bool aberto = false;
    const bool ok = DiaAbertoECF(Modelo, aberto);
    if (ok) {
        DiaAberto = aberto;
        if (!aberto && ExibirMensagem)
            aviso(kAtencao, QStringLiteral("O dia não está aberto na impressora fiscal."));
    }
    return ok;
}

bool ValidarAbrirDiaECF(int Modelo)
{
    return chamar(Operacao::ValidarAbrirDiaECF, Modelo, [](DriverECF &d) { return d.ValidarAbrirDiaECF(); });
}

bool VendaBruta(int Modelo, QString &Valor, bool Analisar)
{
    return chamar(Operacao::VendaBruta, Modelo, [&](DriverECF &d) { return d.VendaBruta(Valor, Analisar); });
}

bool VendaBrutaDiariaUltimaRZ(int Modelo, QString &Valor)
{
    return chamar(Operacao::VendaBrutaDiariaUltimaRZ, Modelo,
                  [&](DriverECF &d) { return d.ObterVendaBrutaDiariaUltimaRZ(Valor); });
}

bool DataMovimentoUltimaReducaoZ(int Modelo, QString &Data)
{
    return chamar(Operacao::DataMovimentoUltimaReducaoZ, Modelo,
                  [&](DriverECF &d) { return d.DataMovimentoUltimaReducaoMFD(Data); });
}

bool DadosUltimaReducaoZ(int Modelo, QString &COO, QString &TotalAcumulado, QString &TotalNaoFiscal, QString &CRZ,
                         QString &CRO, QString &DataMovimento)
{
    return chamar(Operacao::DadosUltimaReducaoZ, Modelo, [&](DriverECF &d) {
        return d.DadosUltimaReducaoZ(COO, TotalAcumulado, TotalNaoFiscal, CRZ, CRO, DataMovimento);
    });
}

bool SalvarDadosUltimaReducaoZ(int Modelo)
{
    return chamar(Operacao::SalvarDadosUltimaReducaoZ, Modelo, [](DriverECF &d) { return d.SalvarDadosUltimaReducao(); });
}

bool ValidarReducaoZemitida(int Modelo)
{
    Q_UNUSED(Modelo);
    TMDCore &m = ModuloAtual();
    bool aberto = false;
    if (!ValidarDiaOperante(MDIdentity(m).iECF, false, aberto, false))
        return false;
    bool emitida = false;
    if (aberto) {
        QString venda;
        if (VendaBruta(MDIdentity(m).iECF, venda, true))
            emitida = centavos(venda) == 0;
    } else {
        bool pendente = true;
        emitida = ZPendente(MDIdentity(m).iECF, pendente) && !pendente;
    }
    if (!emitida)
        aviso(kAtencao, QStringLiteral("OPERAÇÃO NÃO REALIZADA. Esta operação é permitida apenas após a emissão da Redução Z."));
    return emitida;
}

bool ObterCRZ(int Modelo, int &CRZ, bool ExibirMensagem)
{
    const Rota r = despachar(Operacao::LeituraCRZ, Modelo);
    if (r.acao == Rota::SemLeitura)
        return true;
    bool resultado = true;
    int divergencias = 1;
    int leiturasNaRodada = 0;
    int lembrado = 0;
    int concordantes = 0;
    for (;;) {
        ++leiturasNaRodada;
        QString texto;
        if (r.acao == Rota::Verdadeiro) {
            resultado = true;
        } else {
            DriverECF *d = DriverPorModelo(Modelo);
            resultado = d ? d->ObterCRZ(texto) : semDriver(Operacao::LeituraCRZ, r);
        }
        if (!resultado)
            break;
        bool ok = false;
        int n = texto.trimmed().toInt(&ok);
        CRZ = (ok ? n : 0) + 1;
        if (leiturasNaRodada == 1) {
            lembrado = CRZ;
            concordantes = 1;
        } else if (CRZ != lembrado) {
            logECF(Modelo, QStringLiteral("ObterCRZ"),
                   QStringLiteral("CRZ (%1) diferente do CRZ obtido anteriormente (%2). Tentativa = %3 Qtde = %4")
                       .arg(CRZ).arg(lembrado).arg(divergencias).arg(leiturasNaRodada));
            ++divergencias;
            leiturasNaRodada = 0;
            concordantes = 0;
            if (divergencias > 10)
                break;
            continue;
        } else {
            ++concordantes;
        }
        if (concordantes >= 3)
            break;
    }
    if (resultado && divergencias > 10) {
        if (ExibirMensagem)
            aviso(kAtencao, QStringLiteral("O ECF não retornou corretamente o Contador de Redução Z (CRZ)."));
        return false;
    }
    return resultado;
}

} // namespace Untecf
