// The closing's fiscal and non-fiscal paths: the coupon footer, the journal, the coupon, the one
// store of the sale, the lost sale, and the after-sale work.
#include "sale/finalize/FechamentoTouch.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_validation.h"
#include "core/settings/Untmd.h"
#include "core/journal/OperacaoJournal.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untfuncoes_contravale.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_comprovante_conta.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_delivery.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/finalize/FinalizaComum.h"
#include "sale/model/Untfuncoes_venda.h"
#include "core/Untfuncoes_text.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/TMDTicket.h"
#include "sale/finalize/TmdVendaFinal.h"
#include "cash/Untfuncoes_queda.h"
#include "loyalty/Untdotz.h"
#include "sale/model/GanchosCupomVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>
#include <vector>

namespace {
// The card client's steps on a transaction still pending: always asked for when one is.
const Recurso kConfirmarCartao{true, QStringLiteral("A confirmação da transação de cartão")};

using FinalizaComum::r2;

using FinalizaComum::cfgS;

void fecharMensagem() { Untfuncoes::Mensagem(QString(), QString(), false, false, false); }

QString centralizar(const QString &s, int largura)
{
    const int esquerda = qMax(0, (largura - int(s.size())) / 2);
    return (QString(esquerda, QLatin1Char(' ')) + s).leftJustified(largura, QLatin1Char(' '), true);
}

// Numbers two to a line under a title of eleven columns: the first opens the title's line (in
// the electronic invoice's bold marks when asked), the second is appended after "   /   ", the
// third starts a line of eleven blanks, and so on.
class NumerosDoisPorLinha
{
public:
    NumerosDoisPorLinha(QStringList &linhas, const QString &titulo, bool negrito)
        : m_linhas(linhas), m_titulo(titulo), m_negrito(negrito)
    {
    }
    void acrescentar(int numero)
    {
        const QString n = QString::number(numero).leftJustified(6, QLatin1Char(' '));
        ++m_contagem;
        if (m_contagem == 1)
            m_linhas << (m_negrito ? QStringLiteral("<b>") + m_titulo + n + QStringLiteral("</b>") : m_titulo + n);
        else if (m_contagem % 2 == 0)
            m_linhas.last() += QStringLiteral("   /   ") + n;
        else
            m_linhas << QString(11, QLatin1Char(' ')) + n;
    }

private:
    QStringList &m_linhas;
    QString m_titulo;
    bool m_negrito;
    int m_contagem = 0;
};

// An imported pre-sale as the footer names it.
struct PreVendaRodape
{
    int PRV_CONTROLE = 0;
    int PRV_CTRLALEAT = 0;
    int OIM_CONTROLE = 0;
};

std::vector<PreVendaRodape> preVendasImportadas(ClientDataSet &ip)
{
    std::vector<PreVendaRodape> r;
    if (!ip.Active())
        return r;
    auto n = [&ip](const char *c) { return int(ip.FieldByName(QLatin1String(c)).asInteger()); };
    for (ip.First(); !ip.Eof(); ip.Next())
        r.push_back({n("PRV_CONTROLE"), n("PRV_CTRLALEAT"), n("OIM_CONTROLE")});
    return r;
}

} // namespace

QStringList FechamentoTouch::RodapeCupom() const
{
    const PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    const int colunas = Untecf::QuantidadeColunas(ecf);
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    // The keyboard screen's coupon has its own order and forms of some lines (the homologation
    // line, the conferences, the change, the order numbers, the store's messages).
    const bool teclado = p.sModoTela == QLatin1String("D");
    QStringList linhas;
    auto cortar = [&](const QString &s) { return s.left(colunas); };
    // The printer's own bold marks around a whole line.
    auto negrito = [&](const QString &s) {
        if (nfce)
            return QStringLiteral("<b>") + s + QStringLiteral("</b>");
        if (ecf >= 6 && ecf <= 9)
            return (Untecf::AtivarNegrito(ecf) + s + Untecf::DesativarNegrito(ecf)).leftJustified(colunas, QLatin1Char(' '));
        return Untecf::AtivarNegrito(ecf) + s.leftJustified(colunas, QLatin1Char(' ')) + Untecf::DesativarNegrito(ecf);
    };
    if (!MDIdentity(md).dDadosPAF_ECF.PAF_MD5RELACAOTXT.isEmpty()) {
        QString l = QStringLiteral("MD-5:") + Untpafecf::ObterMD5RELACAOTXT();
        if (MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_PRGCIDADANIA")) == 4)
            l += QStringLiteral("\"NL\"");
        linhas << l;
    }
    const std::vector<PreVendaRodape> preVendas = preVendasImportadas(MDVenda(md).cdsVendaImpPreVenda);
    // In the fiscal software's homologation mode the imported pre-sales are named by the first one's
    // number: second on the keyboard coupon, after the paper invoice's number on the touch one.
    const bool homologacao = MDConfigFiscal(md).gb_SISTHMLG;
    const auto linhaPreVendaHomologacao = [&] {
        if (homologacao && p.iTipoVenda == 1 && !preVendas.empty())
            linhas << QStringLiteral("PV") + QString::number(preVendas.front().PRV_CONTROLE).rightJustified(10, QLatin1Char('0'));
    };
    if (teclado)
        linhaPreVendaHomologacao();
    // The table's or the tab card's conference: the document the customer saw before paying. The
    // keyboard coupon separates a table's numbers with a blank before the dash.
    const auto conferencia = [&](const ClientDataSet &c, const char *prefixo, const QString &semConferencia, const QString &documento,
                                 const QString &separador) {
        const auto campo = [&](const char *nome) {
            return c.FieldByName(QString::fromLatin1(prefixo) + QString::fromLatin1(nome)).asString().trimmed();
        };
        QString l;
        if (campo("COOCONFERENCIA").isEmpty()) {
            l = semConferencia;
        } else {
            if (!campo("ECFCONFERENCIA").isEmpty())
                l += QStringLiteral("ECF: ") + campo("ECFCONFERENCIA").rightJustified(3, QLatin1Char('0')) + QStringLiteral(" - ");
            l += documento;
            if (!campo("CERCONFERENCIA").isEmpty())
                l += separador + QStringLiteral("CER nº ") + campo("CERCONFERENCIA");
            l += separador + QStringLiteral("COO nº ") + campo("COOCONFERENCIA");
        }
        // The line goes on with the paper invoice and the sale's identification.
        l += QStringLiteral(" - ");
        if (p.iOrdemNF > 0)
            l += QStringLiteral("NF:") + QString::number(p.iOrdemNF);
        const ClientDataSet &it = MDVenda(md).cdsVendaItem;
        const int tipoSite = it.Active() && !it.IsEmpty() ? int(it.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger()) : -1;
        if (p.iTipoVenda == tvMesa) {
            l += Untfuncoes::ObterNomeTipoVendaSite(tipoSite, tvMesa, 0) + QString::number(c.FieldByName(QStringLiteral("MES_CODIGO")).asInteger());
            if (MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_MESAREA"))
                && !MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_MESAREAEXPANDIDA")))
                l += QLatin1Char('-') + c.FieldByName(QStringLiteral("VME_AREA")).asString().left(2);
            l += QStringLiteral(" CTRL:") + QString::number(c.FieldByName(QStringLiteral("VME_CONTROLE")).asInteger());
        } else {
            l += Untfuncoes::TiraAcento(Untfuncoes::ObterNomeTipoVendaSite(tipoSite, tvCartao, 0))
                 + c.FieldByName(QStringLiteral("CAR_CODIGO")).asString().trimmed() + QStringLiteral(" CTRL: ")
                 + QString::number(c.FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger());
        }
        // Cut at the printer's columns, the rest on the next lines.
        for (qsizetype i = 0; i < l.size(); i += colunas)
            linhas << l.mid(i, colunas);
    };
    const ClientDataSet &mesa = MDVenda(md).cdsVendaMesa;
    const ClientDataSet &cartaoVenda = MDVenda(md).cdsVendaCartao;
    if (p.iTipoVenda == tvMesa && mesa.Active() && !mesa.IsEmpty())
        conferencia(mesa, "VME_",
                    QStringLiteral("Consumo da Mesa ") + QString::number(mesa.FieldByName(QStringLiteral("MES_CODIGO")).asInteger())
                        + QStringLiteral(" - SEM EMISSÃO DE CONFERÊNCIA DE MESA"),
                    QStringLiteral("Conferência de Mesa"), teclado ? QStringLiteral(" - ") : QStringLiteral("- "));
    else if (p.iTipoVenda == tvCartao && cartaoVenda.Active() && !cartaoVenda.IsEmpty())
        conferencia(cartaoVenda, "VCA_",
                    QStringLiteral("Conta de Cliente ")
                        + QString::number(cartaoVenda.FieldByName(QStringLiteral("VCA_CONTROLEPAF")).asInteger()).rightJustified(10, QLatin1Char('0'))
                        + QStringLiteral(" - SEM EMISSÃO DE CONFERÊNCIA DE CONTA DE CLIENTE"),
                    teclado ? QStringLiteral("Conferência de Cartão") : QStringLiteral("Conferencia de Cartao"), QStringLiteral("- "));
    if ((p.iTipoVenda == 1 || p.iTipoVenda == 2) && p.iOrdemNF >= 1)
        linhas << (QStringLiteral("NF: ") + QString::number(p.iOrdemNF)).leftJustified(48, QLatin1Char(' '));
    if (!teclado)
        linhaPreVendaHomologacao();
    linhas << programaCidadania(colunas, teclado);
    // The change. The touch coupon tells it after a card transaction, whose sale hands the printer
    // the cash net of the change; the keyboard coupon tells it when no card operation ran and no
    // card client is in use.
    const bool cartao = std::any_of(p.aFinalizadores.begin(), p.aFinalizadores.end(),
                                    [](const tFinalizadores &f) { return f.TEF_TRANSACAOEFETUADA; });
    if ((teclado ? !cartao && !p.ExisteTEF() : cartao) && m_vlrDinheiroLiquido > Currency())
        linhas << QStringLiteral("TROCO: ") + VEN_TROCO.format(QStringLiteral("###,##0.00"));
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    const QString info = v.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString().trimmed();
    const bool senhasPreVenda = listaSenhasPreVenda(!preVendas.empty());
    if (senhasPreVenda) {
        // The order numbers of the pre-sales and of this closing, then the pre-sales' own numbers.
        NumerosDoisPorLinha senhas(linhas, QStringLiteral("S E N H A: "), nfce);
        for (const PreVendaRodape &pv : preVendas)
            if (pv.OIM_CONTROLE >= 1)
                senhas.acrescentar(pv.OIM_CONTROLE);
        if (m_deuNumeroPedido && m_OIM_CONTROLE >= 1)
            senhas.acrescentar(m_OIM_CONTROLE);
        // The touch coupon names them by the homologation line alone in that mode.
        if (p.iTipoVenda == 1 && (teclado || !homologacao)) {
            NumerosDoisPorLinha numeros(linhas, QStringLiteral("PRE-VENDA: "), false);
            for (const PreVendaRodape &pv : preVendas)
                numeros.acrescentar(pv.PRV_CTRLALEAT);
        }
    } else if (teclado && (p.iTipoVenda == 1 || p.iTipoVenda == 2)) {
        // The keyboard coupon: the bold order number on its line, then the sale's information on
        // a line of its own (after a line break on the electronic invoice); a delivery order ends
        // with its order number.
        const auto linhaInfo = [&] {
            if (!info.isEmpty())
                linhas << (nfce ? QStringLiteral("\r") : QString()) + cortar(info);
        };
        const ClientDataSet &b = MDVenda(md).cdsVendaBalcao;
        const ClientDataSet &d = MDVenda(md).cdsVendaDelivery;
        const ClientDataSet &modo = p.iTipoVenda == 1 ? b : d;
        if (modo.Active() && !modo.IsEmpty()) {
            const int oim = int(modo.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
            if (oim >= 1)
                linhas << negrito(QStringLiteral("S E N H A: ") + QString::number(oim).leftJustified(4, QLatin1Char(' ')));
            else if (p.iTipoVenda == 1)
                linhas << negrito(QStringLiteral("S E N H A: ")
                                  + QString::number(b.FieldByName(QStringLiteral("VBA_CTRLALEAT")).asInteger()).leftJustified(6, QLatin1Char(' ')));
            linhaInfo();
            if (p.iTipoVenda == 2)
                linhas << negrito(QStringLiteral("P E D I D O: ")
                                  + QString::number(d.FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()).leftJustified(6, QLatin1Char(' ')));
        }
    } else if (p.iTipoVenda == 1 && MDVenda(md).cdsVendaBalcao.Active() && !MDVenda(md).cdsVendaBalcao.IsEmpty()) {
        const ClientDataSet &b = MDVenda(md).cdsVendaBalcao;
        const int oim = int(b.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
        const bool pedido = oim >= 1;
        const QString numero = pedido ? QString::number(oim).leftJustified(4, QLatin1Char(' '))
                                      : QString::number(b.FieldByName(QStringLiteral("VBA_CTRLALEAT")).asInteger())
                                            .leftJustified(6, QLatin1Char(' '));
        const int limite = pedido ? 35 : 33;
        if (info.isEmpty()) {
            linhas << negrito(QStringLiteral("S E N H A: ") + numero);
        } else if (info.size() < limite) {
            linhas << cortar(info) + Untecf::AtivarNegrito(ecf, QStringLiteral(" - SENHA: ") + numero);
        } else {
            linhas << cortar(info) << Untecf::AtivarNegrito(ecf, QStringLiteral("SENHA: ") + numero);
        }
    } else if (p.iTipoVenda == 2 && MDVenda(md).cdsVendaDelivery.Active() && !MDVenda(md).cdsVendaDelivery.IsEmpty()) {
        // The order's number, or its order-display number, beside the sale's information when it
        // fits on the line, else below it.
        const ClientDataSet &d = MDVenda(md).cdsVendaDelivery;
        const int oim = int(d.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
        const bool pedido = oim >= 1;
        const QString numero = pedido ? QString::number(oim).leftJustified(4, QLatin1Char(' '))
                                      : QString::number(d.FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger())
                                            .leftJustified(6, QLatin1Char(' '));
        const QString rotulo = pedido ? QStringLiteral("SENHA: ") : QStringLiteral("PEDIDO: ");
        if (info.isEmpty())
            linhas << negrito((pedido ? QStringLiteral("S E N H A: ") : QStringLiteral("P E D I D O: ")) + numero);
        else if (info.size() < (pedido ? 35 : 32))
            linhas << cortar(info) + Untecf::AtivarNegrito(ecf, QStringLiteral(" - ") + rotulo + numero);
        else
            linhas << cortar(info) << Untecf::AtivarNegrito(ecf, rotulo + numero);
    } else if (p.iTipoVenda == 4) {
        if (!info.isEmpty())
            linhas << cortar(info);
        // The card's area, where the store's cards have areas.
        QString legenda, area;
        if (Untfuncoes::fontesCupom().areaCartao && Untfuncoes::fontesCupom().areaCartao(legenda, area) && !area.trimmed().isEmpty())
            linhas << legenda + QLatin1Char(' ') + area;
    }
    for (const char *chave : {"CFG_M1RODCUPFISCAL", "CFG_M2RODCUPFISCAL", "CFG_M3RODCUPFISCAL"}) {
        const QString t = MDSettings(md).LerConfiguracao(QString::fromLatin1(chave));
        if (!t.isEmpty())
            linhas << (teclado ? QStringLiteral("\r") : nfce ? QStringLiteral("\n") : QString()) + cortar(t);
    }
    linhas << p.aMensagem;
    if (p.bVendaContaCliente && p.iTipoVenda != 2)
        linhas << QStringLiteral("Cliente: ") + QString::number(p.iCLI_CODIGOCONTA).rightJustified(6, QLatin1Char(' '))
                      + QLatin1Char(' ') + p.sCLI_NOMECONTA.leftJustified(colunas - 16, QLatin1Char(' '), true);
    // The loyalty programme's points of the sale.
    if (!v.FieldByName(QStringLiteral("VEN_DOTZID")).asString().trimmed().isEmpty())
        linhas << cortar(Untdotz::MensagemDotzCupomFiscal(md, p.vVlrTotal, v.FieldByName(QStringLiteral("CAI_DATA")).asDate()));
    linhas << mensagemSemCpf();
    // The program's credit, as the electronic invoice carries it.
    if (nfce)
        linhas << QStringLiteral("Sistema Zunt Mendro") << QStringLiteral("www.zunt.com.br");
    return linhas;
}

QStringList FechamentoTouch::programaCidadania(int colunas, bool teclado) const
{
    // The state's citizenship programme lines, by the programme the store takes part in: the
    // printer's movement date, its registrations and the sale's total in cents.
    const PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    const int programa = int(MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_PRGCIDADANIA")));
    const auto cfg = [&md](const char *c) { return MDSettings(md).LerConfiguracao(QString::fromLatin1(c)); };
    const QString prefixo = cfg("CFG_PRGCIDPREFIXO");
    const QString total = QString::number(p.vVlrTotal.raw() / 100); // cents, truncated
    const QDate data = id.dtDataMovimentoECF.date();
    const QString coo = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_COO")).asString().trimmed();
    const auto digitos = [](const QString &t, int n) {
        QString d;
        for (QChar c : t)
            if (c.isDigit())
                d += c;
        return d.left(n);
    };
    QStringList linhas;
    // A line longer than the printer's columns goes on over the next lines on the keyboard coupon.
    const auto linha = [&](const QString &l) {
        if (!teclado || l.size() <= colunas) {
            linhas << l;
            return;
        }
        for (qsizetype i = 0; i < l.size(); i += colunas)
            linhas << l.mid(i, colunas);
    };
    const auto mensagem = [&](const char *c) {
        const QString t = cfg(c);
        if (!t.isEmpty())
            linha(t);
    };
    switch (programa) {
    case 2:
        linha(prefixo + Untfuncoes::DocumentoArquivo(id.sECF_CNPJ) + QLatin1Char(' ') + data.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char(' ') + total);
        break;
    case 3:
        mensagem("CFG_PRGCIDMSG");
        // The keyboard coupon writes the programme's code only for a store that has its prefix.
        if (!teclado || !prefixo.isEmpty())
            linha(prefixo + digitos(id.sECF_IE, 8) + data.toString(QStringLiteral("ddMMyy")) + coo.right(6).rightJustified(6, QLatin1Char('0'))
                  + QString::number(id.iNumeroECF).rightJustified(3, QLatin1Char('0')));
        mensagem("CFG_PRGCIDMSG2");
        mensagem("CFG_PRGCIDMSG3");
        break;
    case 4: {
        mensagem("CFG_PRGCIDMSG");
        mensagem("CFG_PRGCIDMSG2");
        const Currency acres = r2(p.vVlrAcrescimo), desc = r2(p.vVlrDescto);
        const bool acrescimo = acres > desc;
        const Currency icms = TMDFiscal::CalcularICMSVendaItem(MDVenda(md).cdsVendaItem, acrescimo ? QStringLiteral("A") : QStringLiteral("D"),
                                                               acrescimo ? acres - desc : desc - acres, p.vVlrBruto);
        const QString texto = QStringLiteral("ICMS = ") + icms.format(QStringLiteral("###,###,##0.00")) + QStringLiteral(" ISS = 0,00");
        const QString resto = texto.leftJustified(std::max(0, colunas - int(prefixo.size())), QLatin1Char(' '));
        // In bold: the prefix on the keyboard coupon, the tax text on the touch one.
        if (teclado)
            linhas << Untecf::AtivarNegrito(id.iECF) + prefixo + Untecf::DesativarNegrito(id.iECF) + resto;
        else
            linhas << prefixo + Untecf::AtivarNegrito(id.iECF, resto);
        break;
    }
    case 5: {
        mensagem("CFG_PRGCIDMSG");
        const QString l = prefixo + digitos(id.sECF_IE, 18) + QLatin1Char(' ') + data.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char(' ')
                          + coo + QLatin1Char(' ') + total;
        for (qsizetype i = 0; i < l.size(); i += colunas)
            linhas << l.mid(i, colunas);
        break;
    }
    default:
        break;
    }
    return linhas;
}

QStringList FechamentoTouch::mensagemSemCpf() const
{
    const PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    QStringList linhas;
    // The notice for a sale without the consumer's document, where consumers are identified.
    const bool identifica = (p.iTipoVenda == 1 && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_BALIDENTCLIAUTO")) == QLatin1String("S"))
                            || p.iTipoVenda == 2
                            || (p.iTipoVenda == 3 && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESIDENTCLIAUTO")) == QLatin1String("S"))
                            || (p.iTipoVenda == 4 && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARIDENTCLIAUTO")) == QLatin1String("S"));
    const QString semCpf = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MSGSEMINFOCPFDOCFISCAL"));
    if (identifica && v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString().trimmed().isEmpty() && !semCpf.isEmpty())
        linhas << QStringLiteral("\n") + semCpf;
    return linhas;
}

QStringList FechamentoTouch::MontarRodapeNFCe() const
{
    const PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    const bool teclado = p.sModoTela == QLatin1String("D");
    QStringList linhas;
    auto negrito = [nfce](const QString &s) { return nfce ? QStringLiteral("<b>") + s + QStringLiteral("</b>") : s; };
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    const QString info = v.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString().trimmed();
    // The keyboard screen starts the counter's and the delivery's information on a line of its own.
    const QString linhaInfo = (teclado && nfce ? QStringLiteral("\r") : QString()) + info;
    const std::vector<PreVendaRodape> preVendas = preVendasImportadas(MDVenda(md).cdsVendaImpPreVenda);
    const bool senhasPreVenda = listaSenhasPreVenda(!preVendas.empty());
    const ClientDataSet &it = MDVenda(md).cdsVendaItem;
    const int tipoSite = it.Active() && !it.IsEmpty() ? int(it.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger()) : -1;
    if (senhasPreVenda) {
        NumerosDoisPorLinha senhas(linhas, QStringLiteral("S E N H A: "), nfce);
        for (const PreVendaRodape &pv : preVendas)
            if (pv.OIM_CONTROLE >= 1)
                senhas.acrescentar(pv.OIM_CONTROLE);
        if (m_deuNumeroPedido && m_OIM_CONTROLE >= 1)
            senhas.acrescentar(m_OIM_CONTROLE);
        if (p.iTipoVenda == tvBalcao) {
            NumerosDoisPorLinha numeros(linhas, QStringLiteral("PRE-VENDA: "), false);
            for (const PreVendaRodape &pv : preVendas)
                numeros.acrescentar(pv.PRV_CTRLALEAT);
        }
    } else if (p.iTipoVenda == tvBalcao && MDVenda(md).cdsVendaBalcao.Active() && !MDVenda(md).cdsVendaBalcao.IsEmpty()) {
        const ClientDataSet &b = MDVenda(md).cdsVendaBalcao;
        const int oim = int(b.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
        linhas << negrito(QStringLiteral("S E N H A: ")
                          + QString::number(oim >= 1 ? oim : int(b.FieldByName(QStringLiteral("VBA_CTRLALEAT")).asInteger())));
        if (!info.isEmpty())
            linhas << linhaInfo;
    } else if (p.iTipoVenda == tvDelivery && MDVenda(md).cdsVendaDelivery.Active() && !MDVenda(md).cdsVendaDelivery.IsEmpty()) {
        const ClientDataSet &d = MDVenda(md).cdsVendaDelivery;
        const int oim = int(d.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
        if (oim >= 1)
            linhas << negrito(QStringLiteral("S E N H A: ") + QString::number(oim));
        else if (info.isEmpty())
            linhas << negrito(QStringLiteral("P E D I D O: ") + QString::number(d.FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()));
        else
            linhas << linhaInfo;
    } else if (p.iTipoVenda == tvMesa && MDVenda(md).cdsVendaMesa.Active() && !MDVenda(md).cdsVendaMesa.IsEmpty()) {
        // The table's control line.
        const ClientDataSet &m = MDVenda(md).cdsVendaMesa;
        QString l = Untfuncoes::ObterNomeTipoVendaSite(tipoSite, tvMesa, 0) + QString::number(m.FieldByName(QStringLiteral("MES_CODIGO")).asInteger());
        const QString area = m.FieldByName(QStringLiteral("VME_AREA")).asString().trimmed();
        if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESAREA")) == QLatin1String("S")
            && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MESAREAEXPANDIDA")) != QLatin1String("S") && !area.isEmpty())
            l += QLatin1Char('-') + area;
        linhas << l + QStringLiteral(" Controle: ") + QString::number(m.FieldByName(QStringLiteral("VME_CONTROLE")).asInteger());
    } else if (p.iTipoVenda == tvCartao && MDVenda(md).cdsVendaCartao.Active() && !MDVenda(md).cdsVendaCartao.IsEmpty()) {
        const ClientDataSet &c = MDVenda(md).cdsVendaCartao;
        const int controle = int(c.FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger());
        if (controle > 0) {
            linhas << Untfuncoes::ObterNomeTipoVendaSite(tipoSite, tvCartao, 0) + c.FieldByName(QStringLiteral("CAR_CODIGO")).asString().trimmed()
                          + QStringLiteral(" CTRL: ") + QString::number(controle) + QLatin1Char(' ');
            QString legenda, area;
            if (Untfuncoes::fontesCupom().areaCartao && Untfuncoes::fontesCupom().areaCartao(legenda, area) && !area.trimmed().isEmpty())
                linhas << legenda + QLatin1Char(' ') + area;
            if (!info.isEmpty())
                linhas << QLatin1Char(' ') + info;
        }
    }
    if (!v.FieldByName(QStringLiteral("VEN_DOTZID")).asString().trimmed().isEmpty())
        linhas << Untdotz::MensagemDotzCupomFiscal(md, p.vVlrTotal, v.FieldByName(QStringLiteral("CAI_DATA")).asDate())
                      .left(Untecf::QuantidadeColunas(MDIdentity(md).iECF));
    // The messages of the store, whole: the invoice's printer breaks its own lines.
    for (const char *chave : {"CFG_M1RODCUPFISCAL", "CFG_M2RODCUPFISCAL", "CFG_M3RODCUPFISCAL"}) {
        const QString t = MDSettings(md).LerConfiguracao(QString::fromLatin1(chave));
        if (!t.isEmpty())
            linhas << (!teclado || nfce ? QStringLiteral("\n") : QString()) + t;
    }
    const Currency doacao = v.FieldByName(QStringLiteral("VEN_VLRDOACAO")).asCurrency();
    if (MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_PROGDOACAO")) == 1 && doacao > Currency())
        linhas << QStringLiteral("Troco de R$ ") + doacao.format(QStringLiteral("0.00")) + QStringLiteral(" - Projeto Arredondar");
    linhas << mensagemSemCpf();
    return linhas;
}

// The sale goes on the customer's open account (a new one when there is none), in the sale's own
// transaction: the sale is never linked to an account row that was not stored with it.
bool FechamentoTouch::reservarContaCliente()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLojaPadrao;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VCL_CONTROLE FROM VENDACLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI "
                                    "AND VCL_SITUACAO = 'A'"),
                     ds, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"CLI", p.iCLI_CODIGOCONTA}})
        != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    int conta = ds->Eof() ? 0 : int(ds->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    if (conta < 1) {
        conta = MDCounters(md).GerarControle(loja, QStringLiteral("VCL_CONTROLE"), 0, false);
        for (;;) {
            if (conta < 1) {
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
                return false;
            }
            const quint8 r = MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) "
                                                           "VALUES (:LOJ, :VCL, :CLI, 'A')"),
                                            0, TMDDatabase::ibtPrincipal,
                                            {{"LOJ", loja}, {"VCL", conta}, {"CLI", p.iCLI_CODIGOCONTA}});
            if (r == TMDDatabase::rsOk)
                break;
            if (r != TMDDatabase::rsChaveDuplicada) {
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
                return false;
            }
            conta = MDCounters(md).GerarControle(loja, QStringLiteral("VCL_CONTROLE"), conta + 1, true);
        }
    }
    ClientDataSet &v = MDVenda(md).cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VCL_CONTROLE"), conta);
    v.Post();
    if (p.bFecharCtaCli
        && MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE VENDACLIENTE SET VCL_SITUACAO = 'F' WHERE LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL"),
                          0, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"VCL", conta}})
               != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    return true;
}

bool FechamentoTouch::sistemaECFModo(bool fiscal) const
{
    // The sale mode's module says whether its sales go to the fiscal printer; without one (a sale
    // closed away from its mode's screen), whether this closing closed a coupon.
    const GanchosFechamento &g = GanchosFechamento::instancia();
    return (g.SistemaECFModo ? g.SistemaECFModo(m_p.iTipoVenda) : std::nullopt).value_or(fiscal);
}

bool FechamentoTouch::listaSenhasPreVenda(bool haPreVendas) const
{
    if (!haPreVendas)
        return false;
    const bool naPreVenda = MDSettings(ModuloAtual()).LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).toUpper() == QLatin1String("P");
    return m_p.sModoTela == QLatin1String("D") ? !naPreVenda : naPreVenda;
}

bool FechamentoTouch::atualizaHoraFimProducao(bool fiscal) const
{
    const PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    if (!listaSenhasPreVenda(!preVendasImportadas(MDVenda(md).cdsVendaImpPreVenda).empty()))
        return false;
    if (fiscal)
        return true; // the coupon's footer
    // Without a coupon only the electronic invoice's footer lists them, when it is issued now.
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    return nfce && !(p.iTipoVenda == tvDelivery && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELMOMENTOGERACAONFCE")) == QLatin1String("S"));
}

bool FechamentoTouch::gravarVenda(const QString &VEN_CF, bool reter)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    ClientDataSet &v = MDVenda(md).cdsVenda;
    const QDate data = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    MDVenda(md).AlterarVenda({.CAI_DATA = data,
                     .VEN_CONTROLE = p.iVEN_CONTROLE,
                     .VEN_VLRBRUTO = p.vVlrBruto,
                     .VEN_VLRTOTAL = p.vVlrTotal,
                     .VEN_VLRDESCTO = p.vVlrDescto,
                     .VEN_VLRPAGO = p.vVlrPago + p.vVlrCredito,
                     .VEN_TROCO = VEN_TROCO,
                     .VEN_GORJETA = VEN_GORJETA,
                     .VEN_DIFERENCA = Currency(),
                     .VEN_VLRCVALE = VEN_VLRCVALE,
                     .VEN_CF = VEN_CF,
                     // a sale without a fiscal coupon has no coupon time
                     .VEN_HORACF = VEN_CF == QLatin1String("S") ? MDDatabase(md).HoraServidor() : QTime(0, 0)});
    if (p.bVendaContaCliente && v.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger() < 1 && !reservarContaCliente())
        return false;
    v.Edit();
    if (p.bVendaContaCliente) {
        v.setValue(QStringLiteral("VEN_VLRTRANSFCTACL"), p.vVlrTransfCtaCliente);
    } else if (v.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger() > 0) {
        v.setValue(QStringLiteral("VCL_CONTROLE"), SqlValue());
        v.setValue(QStringLiteral("VEN_VLRTRANSFCTACL"), Currency());
    }
    if (data == MDIdentity(md).dCAI_DATA) {
        v.setValue(QStringLiteral("PDV_CODIGO"), MDIdentity(md).iPDV_CODIGO);
        v.setValue(QStringLiteral("CAI_ABERTURA"), MDIdentity(md).iCAI_ABERTURA);
    }
    if (cfgS(QStringLiteral("CFG_DESCTRABCADASTRO")) && p.gi_CodDescSele >= 1) {
        v.setValue(QStringLiteral("DSC_CODIGO"), p.gi_CodDescSele);
        v.setValue(QStringLiteral("VEN_USUGERENTEDESCTO"), p.gs_UsuAut);
        v.setValue(QStringLiteral("VEN_VLRDESCTOPRECAD"), p.gr_VlrDescPreCad);
    }
    v.Post();
    // The credit voucher is stored with the sale, so neither exists without the other.
    QDateTime hora;
    CVA_CODIGO = VEN_VLRCVALE > Currency() ? MDVenda(md).IncluirContraValeEmitido(VEN_VLRCVALE, hora) : 0;
    m_horaCVale = hora;
    // Imported pre-sales are closed in the same transaction.
    ClientDataSet &ip = MDVenda(md).cdsVendaImpPreVenda;
    if (ip.Active())
        for (ip.First(); !ip.Eof(); ip.Next())
            if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE PREVENDA SET PRV_SITUACAO = 'F' WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :PRV"),
                               0, TMDDatabase::ibtPrincipal,
                               {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PRV", ip.FieldByName(QStringLiteral("PRV_CONTROLE"))}})
                != TMDDatabase::rsOk) {
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
                return false;
            }
    // The footers that list the pre-sales' order numbers bring their items' production end times
    // up to date: done here, in the transaction that stores the sale, since the electronic
    // invoice's footer is built only once the sale is stored.
    if (atualizaHoraFimProducao(VEN_CF == QLatin1String("S")))
        mdVendaFinal.VerificarObterHoraFimProducao();
    // The paper invoice tied to the sale is stored with it.
    if (p.iOrdemNF >= 1)
        MDVenda(md).DuplicarVendaParaNFManual(p.iOrdemNF, p.sSerieNF, p.sSubSerieNF);
    // A paper invoice typed afterwards prints nothing: its gross value goes into the day's audit
    // total when it is stored, so that cancelling it afterwards balances.
    return MDVenda(md).EfetivarVenda(p.sModoTela, p.iTipoVenda == tvManual ? p.vVlrBruto : Currency(), !reter);
}

void FechamentoTouch::desfazerGravacao(const std::vector<ClientDataSet> &antes)
{
    MDVenda(ModuloAtual()).DesfazerEfetivacao(antes);
    CVA_CODIGO = 0; // the voucher was in the store given up
}

void FechamentoTouch::descartarPagamentosDaTela()
{
    TMDVenda &venda = MDVenda(ModuloAtual());
    ClientDataSet &f = venda.cdsVendaFinal;
    if (f.Active()) {
        f.First();
        while (!f.Eof()) {
            if (f.updateStatus() == ClientDataSet::UpdateStatus::Inserted)
                venda.ExcluirVendaFinal(); // with its card, voucher, cheque, currency and ticket rows
            else
                f.Next();
        }
    }
    ClientDataSet &t = venda.cdsVendaFinalTEF;
    if (t.Active()) {
        t.First();
        while (!t.Eof()) {
            if (t.updateStatus() == ClientDataSet::UpdateStatus::Inserted)
                t.Delete();
            else
                t.Next();
        }
    }
}

namespace {

// The weighing station's unattended closing of a tab card: its launches never reached the printer
// (the launch station has none), so the stored card opens its coupon with every item now, and a
// coupon the printer refuses leaves the card open for another try.
bool fechamentoEstacaoPesagem(const PagamentoTouch &p)
{
    return p.iTipoVenda == 4 && p.sModoTEF == QLatin1String("AA");
}

} // namespace

bool FechamentoTouch::cupomDoCartaoAberto() const
{
    const PagamentoTouch &p = m_p;
    if (p.iTipoVenda != tvCartao || fechamentoEstacaoPesagem(p))
        return false;
    const ClientDataSet &v = MDVenda(ModuloAtual()).cdsVenda;
    return v.Active() && !v.IsEmpty() && v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() == p.iVEN_CONTROLE
           && v.FieldByName(QStringLiteral("VEN_CF")).asString().trimmed() == QLatin1String("S");
}

FechamentoTouch::Resultado FechamentoTouch::caminhoFiscal()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    // A tab card's coupon is opened here only when the card has none: a card not closed at once
    // opened its coupon at its first item and registered each item as it was launched, so a
    // second coupon would be refused by the printer (and, unlocked, would cancel the card's
    // coupon and take every item again). A card closed at once, or one whose launches never
    // reached this printer (the weighing station's), has no coupon yet: its stored sale opens one.
    if (p.iTipoVenda == 3 || (p.iTipoVenda == tvCartao && !cupomDoCartaoAberto()) || (p.iTipoVenda == 1 && p.bAutoAtendimento)) {
        // These sales reach the printer only now: the stored sale opens its coupon with every item.
        MDInput(md).BloquearTecladoMouse();
        if (!TMDFiscal::ImprimirCupomFiscal(p.iTipoVenda, p.bAutoAtendimento, true, false))
            return perderVenda(false, false, true);
        const ClientDataSet &venda = MDVenda(md).cdsVenda;
        if (venda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() != p.iVEN_CONTROLE)
            MDVenda(md).cdsVenda.Locate(QStringLiteral("LOJ_CODIGO;CAI_DATA;VEN_CONTROLE"),
                               {SqlValue(MDIdentity(md).iLojaPadrao), SqlValue(MDIdentity(md).dCAI_DATA), SqlValue(p.iVEN_CONTROLE)});
    }
    // A tab card's consumption, entrance and table value after its items.
    if (!cobrancasCartao())
        return perderNaTaxa(false);
    Untfuncoes::AbrirGaveta(p.sModoTela, true);
    const QStringList rodape = RodapeCupom();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    // Intent first: without the journal the printer is not driven. It carries the payments the
    // printer is about to take, whose records the recovery writes if the process dies before their
    // commit.
    const QList<tFinalizadores> pagamentos(p.aFinalizadores.begin(), p.aFinalizadores.end());
    if (!MDJournal(md).GravarControlepOperacaoFinalizarVenda(6, v.FieldByName(QStringLiteral("VEN_CF")).asString(), MDIdentity(md).iLOJ_CODIGO,
                                                  v.FieldByName(QStringLiteral("CAI_DATA")).asDate(), p.iVEN_CONTROLE,
                                                  p.iTipoVenda, {},
                                                  Untpafecf::PagamentosJournal(v.FieldByName(QStringLiteral("VEN_NUMSERIE")).asString(),
                                                                               v.FieldByName(QStringLiteral("VEN_COO")).asString(),
                                                                               v.FieldByName(QStringLiteral("VEN_CCF")).asString(),
                                                                               pagamentos))) {
        fecharMensagem();
        MDInput(md).DesbloquearTecladoMouse();
        p.bFinalizando = false;
        return Resultado::Ficar;
    }
    PontoQueda::Marcar("fechamento.intencao");
    // A tab card closed at once takes its charges and its closing time with the sale.
    if (p.iTipoVenda == tvCartao && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S")
        && GanchosFechamento::instancia().AtualizarValoresCartao)
        GanchosFechamento::instancia().AtualizarValoresCartao(MDDatabase(md).DataHoraServidor());
    Currency subtotal;
    const bool temSubtotal = Untecf::SubTotalCupomFiscal(ecf, subtotal);
    const Currency acres = r2(p.vVlrAcrescimo), desc = r2(p.vVlrDescto);
    const QString tipo = acres > desc ? QStringLiteral("A") : QStringLiteral("D");
    const Currency diferenca = acres > desc ? acres - desc : desc - acres;
    MDInput(md).BloquearTecladoMouse();
    const Untecf::ResultadoFinalizarCupom cupom = Untecf::FinalizarCupom(
        {.Modelo = ecf,
         .NumSerie = v.FieldByName(QStringLiteral("VEN_NUMSERIE")).asString(),
         .COO = v.FieldByName(QStringLiteral("VEN_COO")).asString(),
         .CCF = v.FieldByName(QStringLiteral("VEN_CCF")).asString(),
         .DescAcres = tipo,
         .Valor = diferenca.format(QStringLiteral("###,##0.00")),
         .Finalizadores = p.aFinalizadores,
         .Mensagem = rodape,
         .CPF_CNPJ = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString(),
         .Nome = v.FieldByName(QStringLiteral("VEN_NOMECLI")).asString(),
         .Endereco = v.FieldByName(QStringLiteral("VEN_ENDERECOCLI")).asString(),
         .VlrBruto = p.vVlrTotal,
         .Bloquear = true});
    p.bProgArredondar = true;
    if (!cupom)
        return perderVenda(true, true, true);
    PontoQueda::Marcar("fechamento.cupom");
    if (temSubtotal) {
        MDVenda(md).cdsVenda.Edit();
        MDVenda(md).cdsVenda.setValue(QStringLiteral("VEN_SUBTOTALCF"), subtotal);
        MDVenda(md).cdsVenda.Post();
        // The coupon is closed and the sale is stored either way: a difference is logged there.
        (void)Untecf::ConferirTotalCupom(ecf, subtotal, acres - desc, p.vVlrTotal);
    }
    // A card transaction waiting for its receipts holds the store uncommitted until they print: the
    // journal keeps the closing meanwhile (its stage stays the coupon's), and the start-up recovery
    // finds the sale not stored. The sale is not committed first with the journal moved on to a
    // card stage: a fall between that commit and the card's confirmation would leave a sale
    // stored as paid by a card the client then undoes, money the store never receives.
    const bool reter = p.bTEFPendente;
    const std::vector<ClientDataSet> antes = reter ? MDVenda(md).CopiarVenda() : std::vector<ClientDataSet>();
    if (!gravarVenda(QStringLiteral("S"), reter))
        return perderVenda(true, false, true); // the closed coupon is cancelled: it must not stand alone
    if (!cupom.GTGravado)
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("ValidacaoECF"),
                                   QStringLiteral("Venda gravada; GT não gravado no arquivo: o PDV fica marcado para atualizar o GT."));
    // Card receipts, the store and the card's confirmation after the coupon.
    if (p.bTEFPendente) {
        const FimCartao fim = imprimirGravarConfirmar(cupom.ImprimiuViaReduzida);
        if (fim == FimCartao::NaoImpresso)
            return cartaoNaoConfirmado(antes);
        if (fim == FimCartao::GravacaoFalhou) {
            // The client undid the card: the closed coupon is cancelled with the sale.
            desfazerGravacao(antes);
            return perderVenda(true, false, true);
        }
    }
    PontoQueda::Marcar("fechamento.gravado");
    // A grand total the registration file did not take has marked the terminal (in the database),
    // and the next check brings the file up to the printer's: the journal has nothing left to do.
    MDJournal(md).ExcluirControleOperacao();
    aposVenda(true);
    return Resultado::Concluida;
}

FechamentoTouch::FimCartao FechamentoTouch::imprimirGravarConfirmar(bool vinculado)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    bool pedida = false, gravada = false;
    const std::function<bool()> gravar = [&] {
        pedida = true;
        PontoQueda::Marcar("fechamento.efetivacao");
        gravada = MDVenda(md).ConfirmarEfetivacao();
        if (gravada)
            PontoQueda::Marcar("fechamento.efetivada");
        return gravada;
    };
    const bool confirmado =
        chamarOuAvisar(GanchosFechamento::instancia().ImprimirConfirmarCartao, kConfirmarCartao, vinculado, gravar).value_or(false);
    if (confirmado && !pedida)
        (void)gravar(); // a client that confirmed without asking for the store: the sale follows its card
    // A stored sale stands with its card: one whose confirmation was not taken now is confirmed by
    // the settling at the next start, which confirms the pending cards of stored sales.
    p.bConfirmouTef = gravada;
    if (gravada && !confirmado)
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("Venda gravada; a confirmação do cartão fica para o próximo início."));
    if (gravada)
        return FimCartao::Gravada;
    return pedida ? FimCartao::GravacaoFalhou : FimCartao::NaoImpresso;
}

// The card receipts did not print, or the card client did not confirm: the transaction does not
// stand, so neither does the coupon nor the sale. A coupon the printer will not cancel keeps the
// sale as it was stored, and the operator is told to keep it.
FechamentoTouch::Resultado FechamentoTouch::cartaoNaoConfirmado(const std::vector<ClientDataSet> &antes)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    const bool dedicado = id.sTEF_DTEF == QLatin1String("S"), sitef = id.sTEF_SITEF == QLatin1String("S");
    const bool arquivo = id.sTEF_GP == QLatin1String("S");
    const bool tentar = (arquivo && MDConfigFiscal(md).gb_SISTHMLGTEF) || dedicado || sitef;
    bool cancelado = true; // without a try the sale goes as a refused coupon
    if (tentar) {
        if (!p.bAutoAtendimento)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
        (void)Untecf::EstornarCNFV(id.iECF, QString(), QString(), QString(), false); // nothing bound: nothing to reverse
        cancelado = Untecf::CancelarCupom(id.iECF, false, QStringLiteral("0"), true, false);
        fecharMensagem();
    }
    if (!cancelado) {
        Untfuncoes::Mensagem(kAtencao, sitef ? QStringLiteral("Transação não efetuada. Favor reter o cupom.")
                                             : QStringLiteral("Não foi possível cancelar o último cupom na impressora fiscal. Portanto, "
                                                              "não será possível cancelar a venda no sistema."));
        (void)chamarOuAvisar(GanchosFechamento::instancia().DesfazerCartao, kDesfazerCartao);
        // The coupon stands, so does the stored sale, with its donation.
        if (!MDVenda(md).ConfirmarEfetivacao()) {
            desfazerGravacao(antes);
            return perderVenda(false, false, true);
        }
        MDJournal(md).ExcluirControleOperacao();
        const bool nfce = id.gb_NFCSAT && id.gb_PDVTrabNotaFiscCons;
        if (MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_PROGDOACAO")) == 1
            && MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_VLRDOACAO")).asCurrency() > Currency())
            doacao(!nfce);
        p.bVendaConcluida = true;
        p.bFinalizando = false;
        MDInput(md).DesbloquearTecladoMouse();
        return Resultado::Concluida;
    }
    // The coupon is cancelled: nothing of the closing was stored, and the sale is cancelled with
    // the coupon (a table, or a card whose coupon opens at payment, stays open with its items).
    desfazerGravacao(antes);
    const Resultado r = perderVenda(false, false, true);
    // A table, or a tab card not closed at once, stays open with its items: nothing to tell.
    const bool ficaAberta = p.iTipoVenda == tvMesa
                            || (p.iTipoVenda == tvCartao && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("N"));
    // As for a coupon that would not close under a dedicated card client: the file-exchange and
    // SiTef clients tell the operator to keep the coupon, and whichever client took the card its
    // bound receipt still open on the printer is closed.
    if (id.bTEF_DEDICADO && !ficaAberta) {
        if (arquivo || sitef)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Transação não efetuada. Favor reter o cupom."));
        Untecf::FecharCupomNFV(id.iECF, QStringLiteral("RG"));
    }
    return r;
}

FechamentoTouch::Resultado FechamentoTouch::caminhoNaoFiscal()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    // A card transaction waiting for its receipts holds the store uncommitted until they print.
    const bool reter = p.bTEFPendente;
    const std::vector<ClientDataSet> antes = reter ? MDVenda(md).CopiarVenda() : std::vector<ClientDataSet>();
    if (!gravarVenda(QStringLiteral(" "), reter))
        return perderVenda(false, false);
    GanchosFechamento &g = GanchosFechamento::instancia();
    // A card payment whose receipt failed or whose sale could not be stored does not stand: nor
    // does the closing.
    if (p.bTEFPendente && imprimirGravarConfirmar(false) != FimCartao::Gravada) {
        desfazerGravacao(antes);
        return perderVenda(false, false);
    }
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    if (nfce) {
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("GERAÇÃO_NOTA"),
                           QStringLiteral("TouchFinalizaVenda() | Trabalha com NFC-e/S@T | iTipoVenda = ") + QString::number(p.iTipoVenda)
                               + QStringLiteral("   CFG_DELMOMENTOGERACAONFCE = ")
                               + MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELMOMENTOGERACAONFCE")));
        const bool entregaDepois = p.iTipoVenda == 2 && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELMOMENTOGERACAONFCE")) == QLatin1String("S");
        if (!entregaDepois) {
            // Stores that want the kitchen to start before the authority answers send production first.
            if (p.iOrdemNF < 1 && cfgS(QStringLiteral("CFG_NFCEIMPDEPTOANTESTRANS"))) {
                producao();
                m_producaoEnviada = true;
            }
            if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMENTOABRIRGAVETA")) == QLatin1String("A"))
                Untfuncoes::AbrirGaveta(p.sModoTela, true);
            if (!g.TransmitirNota)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("A emissão da NFC-e ainda não está disponível neste terminal. "
                                                              "A venda foi gravada sem a nota fiscal eletrônica."));
            else {
                const ClientDataSet &venda = MDVenda(md).cdsVenda;
                const int antes = int(venda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
                (void)g.TransmitirNota(MontarRodapeNFCe(), p.iVEN_CONTROLE, venda.FieldByName(QStringLiteral("CAI_DATA")).asDate());
                // A document the authority never answered is issued again under a new control of
                // the sale (the old one keeps its cancelled copy): the rest of the closing follows.
                const int depois = venda.Active() ? int(venda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) : antes;
                if (depois != antes && antes == p.iVEN_CONTROLE)
                    p.iVEN_CONTROLE = depois;
                // The operator is told the sale is done while its invoice prints.
                if (!p.bAutoAtendimento) {
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Conta ok!"), false, false);
                    g.Pausa(1000);
                    fecharMensagem();
                }
            }
        }
    }
    p.bProgArredondar = true;
    aposVenda(false);
    return Resultado::Concluida;
}

FechamentoTouch::Resultado FechamentoTouch::perderVenda(bool cancelarCupom, bool exibirMensagem, bool removerTaxa)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    MDInput(md).DesbloquearTecladoMouse();
    GanchosFechamento &g = GanchosFechamento::instancia();
    if (p.bTEFPendente)
        (void)chamarOuAvisar(g.DesfazerCartao, kDesfazerCartao);
    if (removerTaxa)
        RemoverItemTaxa();
    fecharMensagem();
    bool consistente = true;
    const bool mesa = p.iTipoVenda == 3 || fechamentoEstacaoPesagem(p)
                      || (p.iTipoVenda == 4 && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("N"));
    if (mesa) {
        // The sale stays open for another payment: none entered here stands with it.
        descartarPagamentosDaTela();
    } else {
        MDVenda(md).CancelarVenda(p.iVEN_CONTROLE, QString(), QStringLiteral("D"), false, 0);
        if (MDVenda(md).AplicarVenda() != 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
            MDVenda(md).CancelarAlteracoesVenda();
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            consistente = false; // the start-up recovery voids the sale the journal names
        } else {
            MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            if (p.iTipoVenda != 2 || cfgS(QStringLiteral("CFG_DELFECHDIRETO")))
                MDLogs(md).GravarAuditoria(MDIdentity(md).dCAI_DATA, -p.vVlrBruto);
        }
        if (exibirMensagem) {
            // With a dedicated card client the card's bound receipt is still open on the printer:
            // it is closed, and the operator keeps the coupon as proof of the undone transaction.
            const TMDIdentity &id = MDIdentity(md);
            if (!id.bTEF_DEDICADO) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cupom Cancelado. Lance-o novamente."));
            } else if (p.bTEFPendente || p.ExisteTEF()) {
                if (id.sTEF_GP == QLatin1String("S") || id.sTEF_SITEF == QLatin1String("S"))
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Transação não efetuada. Favor reter o cupom."));
                Untecf::FecharCupomNFV(id.iECF, QStringLiteral("RG"));
            }
        }
    }
    if (cancelarCupom) {
        const int ecf = MDIdentity(md).iECF;
        // A tab card that stays open loses with its coupon the items its launches registered:
        // its sale is marked without a coupon, so that the next closing opens one with them all.
        const bool cupomDoCartao = mesa && cupomDoCartaoAberto();
        if (Untecf::VerificaECFLigado(ecf)) {
            if (!Untecf::CancelarCupom(ecf, false, QStringLiteral("0"), false, true)) {
                consistente = false;
            } else if (cupomDoCartao) {
                ClientDataSet &v = MDVenda(md).cdsVenda;
                v.Edit();
                v.setValue(QStringLiteral("VEN_CF"), QStringLiteral("N"));
                v.Post();
            }
        } else {
            (void)Untecf::PDVAtualizarGT(QStringLiteral("S")); // a failure is shown and logged there
            consistente = false;
        }
    }
    // A coupon or sale that could not be undone stays in the journal for the next start.
    if (consistente)
        MDJournal(md).ExcluirControleOperacao();
    p.bFinalizando = true;
    p.bVendaCancelada = true;
    return Resultado::Perdida;
}

void FechamentoTouch::doacao(bool fiscal)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    const SqlParams chave{{"LOJ", v.FieldByName(QStringLiteral("LOJ_CODIGO"))},
                          {"DATA", v.FieldByName(QStringLiteral("CAI_DATA"))},
                          {"VEN", v.FieldByName(QStringLiteral("VEN_CONTROLE"))}};
    // The stored sale is written in a transaction of its own: the sale itself was finished before.
    const auto gravar = [&md, &chave](const QString &colunas, SqlParams valores) {
        valores.insert(valores.end(), chave.begin(), chave.end());
        (void)MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE VENDA SET ") + colunas
                                             + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                         3, TMDDatabase::ibtAuxiliar, valores); // a failure is shown and logged there
    };
    // The beneficiary entity of the donation, as a consumer document of the store.
    const int entidade = MDVenda(md).ConsultarDocumentoCliente(1, MDSettings(md).LerConfiguracao(QStringLiteral("CFG_PROGDOACAOCNPJENTIDADE")));
    gravar(QStringLiteral("DOC_CODIGO_CNPJDOACAO = :DOC"), {{"DOC", entidade > 0 ? SqlValue(entidade) : SqlValue()}});
    // Paid wholly by card, the donation goes in a management report; otherwise as a receipt of
    // its own on the fiscal printer. Both screens print it whatever paid the sale: a donation
    // taken in cash and left without its receipt would be money with no document. The number
    // kept is the donation receipt's own, read from the printer after it printed, not the sale
    // coupon's that the card client was told.
    const bool dinheiro = MDVenda(md).cdsVendaFinalTEF.RecordCount() != int(p.aFinalizadores.size());
    const bool impresso = Untfuncoes::ImprimirComprovanteProjetoArredondar(fiscal, dinheiro);
    if (!fiscal)
        return; // the receipt printer's slip: its failure was shown
    if (impresso) {
        QString coo;
        if (Untecf::NumeroCupom(MDIdentity(md).iECF, coo))
            gravar(QStringLiteral("VEN_COODOCDOACAO = :COO"), {{"COO", coo.trimmed()}});
        return;
    }
    MDInput(md).DesbloquearTecladoMouse();
    if (!Untfuncoes::Confirmar(QStringLiteral("Houve falha na impressão do comprovante de doação. Deseja confirmar a doação mesmo assim?")))
        gravar(QStringLiteral("VEN_DOACAOCANCELADA = 'S'"), {});
}

void FechamentoTouch::informacaoAdicionalProducao()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    // Items already on the production displays (sent at each launch) carry the information too.
    const bool porLancto = (p.iTipoVenda == tvBalcao && cfgS(QStringLiteral("CFG_BALTRPPORLANCTO")))
                           || (p.iTipoVenda == tvDelivery && cfgS(QStringLiteral("CFG_DELTRPPORLANCTO")))
                           || (p.iTipoVenda == tvCartao && cfgS(QStringLiteral("CFG_CARTRPPORLANCTO")));
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    const SqlValue info = v.FieldByName(QStringLiteral("VEN_INFADICIONAL"));
    QString texto;
    if (m_pediuInformacao)
        texto = m_infLegenda + QLatin1Char(' ') + m_infResposta;
    else if (p.iTipoVenda == tvCartao && !info.isNull())
        texto = QLatin1Char(' ') + info.asString();
    else
        return;
    if (!porLancto)
        return;
    (void)MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE TRP SET TRP_INFADICIONAL = :INF WHERE LOJ_CODIGO = :LOJ AND VEN_CONTROLE = :VEN "
                                                    "AND CAI_DATA = :DATA AND PDV_CODIGO = :PDV"),
                                     3, TMDDatabase::ibtAuxiliar,
                                     {{"INF", texto},
                                      {"LOJ", MDIdentity(md).iLojaPadrao},
                                      {"VEN", p.iVEN_CONTROLE},
                                      {"DATA", v.FieldByName(QStringLiteral("CAI_DATA"))},
                                      {"PDV", MDIdentity(md).iPDV_CODIGO}}); // a failure is shown and logged there
}

void FechamentoTouch::aposVenda(bool fiscal)
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    if (MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_PROGDOACAO")) == 1
        && MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_VLRDOACAO")).asCurrency() > Currency())
        doacao(fiscal && !nfce);
    informacaoAdicionalProducao();
    if (!fiscal && (!nfce || MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMENTOABRIRGAVETA")) == QLatin1String("D")))
        Untfuncoes::AbrirGaveta(p.sModoTela, true);
    if (!fiscal && !nfce)
        imprimirCupomNaoFiscal();
    if (p.vVlrTransfCtaCliente > Currency() && p.iTipoVenda >= 1 && p.iTipoVenda <= 4
        && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CTACLIENTEIMPCOMPPOSVENDA")) == QLatin1String("S"))
        Untfuncoes::ComprovanteContaCliente(p.iVEN_CONTROLE, MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                            !nfce && sistemaECFModo(fiscal));
    if (CVA_CODIGO >= 1) {
        // The voucher goes to the fiscal printer when the terminal asks and the coupon closed here;
        // when that fails the operator may have it on the receipt printer.
        const bool naFiscal = fiscal && p.iTipoVenda != tvManual && MDIdentity(md).bPDV_CVALEFISCAL;
        bool texto = !naFiscal;
        if (naFiscal && !Untfuncoes::ImprimirContraValeFiscal(CVA_CODIGO, m_horaCVale, VEN_VLRCVALE, m_cvaleECF, m_cvaleValor,
                                                              MDIdentity(md).iPDV_CVALEFISCAL_TIPO)) {
            MDInput(md).DesbloquearTecladoMouse();
            texto = Untfuncoes::Confirmar(QStringLiteral("A impressão de contra-vale na impressora fiscal falhou. "
                                                         "Deseja imprimi-lo na impressora não fiscal?"),
                                          false, 2);
        }
        if (texto)
            Untfuncoes::ImprimirContraVale(CVA_CODIGO, m_horaCVale, VEN_VLRCVALE, p.iTipoVenda);
    }
    // The conference stub that goes with a delivery order.
    if (p.iTipoVenda == 2 && !MDConfigFiscal(md).gb_SISTHMLG
        && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELMOMENTOIMPCNF")).toUpper() != QLatin1String("E"))
        Untfuncoes::ImprimirCanhotoDelivery(true, 0, QDate());
    if (p.iOrdemNF < 1 && !m_producaoEnviada) // a sale on a paper invoice sends nothing to production
        producao();
    // The meal tickets of the finished sales (this one and any left behind) are written off.
    TMDTicket::SincronizarValidacaoTicket(MDIdentity(md).iPDV_CODIGO); // a refused one waits for the next sale
    GanchosFechamento &g = GanchosFechamento::instancia();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    const bool fidelidade = v.FieldByName(QStringLiteral("VEN_QUIRM")).asString() == QLatin1String("S")
                            || v.FieldByName(QStringLiteral("VEN_FIDELIDADEZUNT")).asString() == QLatin1String("S");
    if (fidelidade) {
        if (g.EnviarFidelidade)
            g.EnviarFidelidade(p.iVEN_CONTROLE, v.FieldByName(QStringLiteral("CAI_DATA")).asDate());
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O envio ao programa de fidelidade ainda não está disponível "
                                                          "neste terminal. A venda não foi enviada ao programa."));
    }
    ExportarCupomVenda(md, true); // the sale's export file, when the store asks for it
    p.bVendaConcluida = true;
    fecharMensagem();
    p.bFinalizando = false;
    Untfuncoes::Display(centralizar(QStringLiteral("OBRIGADO"), 20), centralizar(QStringLiteral("VOLTE SEMPRE!"), 20));
    MDInput(md).DesbloquearTecladoMouse();
}

void FechamentoTouch::imprimirCupomNaoFiscal()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const bool angola = MDConfigFiscal(md).gs_TipoCupoNaoFisc == QLatin1String("A");
    std::function<void()> padrao = [] { Untfuncoes::ImprimirCupom(0, true, false, false); };
    auto perguntar = [&] {
        MDInput(md).DesbloquearTecladoMouse();
        const bool sim = Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?"));
        MDInput(md).BloquearTecladoMouse();
        return sim;
    };
    if (angola) {
        // Every receipt is then the numbered invoice; a delivery's goes without a number.
        const bool semFatura = p.iTipoVenda == 2;
        padrao = [semFatura] { Untfuncoes::ImprimirCupomAngola(false, semFatura, false); };
        if (p.iTipoVenda == 1) {
            padrao();
            return;
        }
    }
    switch (p.iTipoVenda) {
    case 1: {
        const QString t = MDConfigFiscal(md).gs_VendBalcTipoCupo;
        if (t == QLatin1String("S"))
            Untfuncoes::ImprimirCupomSenha(false);
        else if (t == QLatin1String("R"))
            Untfuncoes::ImprimirCupomResumido(false);
        else if (t == QLatin1String("P"))
            Untfuncoes::ImprimirCupomParaguai(false);
        else
            padrao();
        break;
    }
    case 2:
        if (!Untmd::gb_VendDeliFisc && (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELMOMENTOIMPCNF")).toUpper() != QLatin1String("E")
                                       || cfgS(QStringLiteral("CFG_DELFECHDIRETO"))))
            padrao();
        break;
    case 3:
        if (cfgS(QStringLiteral("CFG_MESIMPRIMIRCUPNFFECHATO")) && perguntar())
            padrao();
        break;
    case 4:
        if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_CARPERGIMPCUPOM")) != QLatin1String("S") || perguntar())
            padrao();
        break;
    default:
        break;
    }
}

void FechamentoTouch::producao()
{
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    // Production is used by this sale when an item is routed to the production display.
    bool roteado = false;
    ClientDataSet &it = MDVenda(md).cdsVendaItem;
    for (it.First(); !it.Eof(); it.Next())
        roteado = roteado || it.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0;
    static const char *const porLancto[] = {"CFG_BALTRPPORLANCTO", "CFG_DELTRPPORLANCTO", "CFG_MESTRPPORLANCTO", "CFG_CARTRPPORLANCTO"};
    const bool enviar = p.iTipoVenda == 5 || p.sModoTEF == QLatin1String("AA")
                        || (p.iTipoVenda >= 1 && p.iTipoVenda <= 4 && !cfgS(QString::fromLatin1(porLancto[p.iTipoVenda - 1])));
    // A delivery order's customer data go with its production, where the store prints them.
    if (p.iTipoVenda == tvDelivery && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELIMPCUPDADOSCLI")) == QLatin1String("S")
        && !MDConfigFiscal(md).gb_SISTHMLG)
        dadosClienteDelivery();
    GanchosFechamento &g = GanchosFechamento::instancia();
    if (g.ProducaoVenda) {
        g.ProducaoVenda(p.iVEN_CONTROLE, MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(), enviar);
        return;
    }
    if (roteado)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Envio de itens à produção indisponível neste terminal. "
                                                      "Os itens desta venda não foram enviados à produção."));
}

void FechamentoTouch::dadosClienteDelivery()
{
    // The print may go to the fiscal printer as a management report: its intent is journalled
    // (the delivery's customer-data stage) when no other step of the sale holds the journal, so
    // a start after a fall finds it. The closing's own journal, when still held, already names
    // the sale, whose recovery comes first.
    PagamentoTouch &p = m_p;
    TMDCore &md = ModuloAtual();
    const bool relGerencial = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_DELIMPCONFRELGERENCIAL")) == QLatin1String("S");
    bool journal = false;
    // Marked as the closing's, so that the recovery prints the slip the closing prints (the
    // dispatch's slip carries the pre-order's lines).
    if (!MDJournal(md).ExisteControleOperacao())
        journal = MDJournal(md).GravarControlepOperacaoFinalizarVenda(
            8, MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_CF")).asString(), MDIdentity(md).iLOJ_CODIGO,
            MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(), p.iVEN_CONTROLE, tvDelivery, {},
            {{Untmd::kOrigemDadosCliente, Untmd::kOrigemFechamento}});
    PontoQueda::Marcar("fechamento.dadoscliente");
    (void)chamarOuAvisar(Untfuncoes::QuedaServicos::instancia().imprimirDadosClienteDelivery,
                         {true, QStringLiteral("A impressão dos dados do cliente do delivery")}, true, relGerencial, false, false);
    if (journal)
        (void)MDJournal(md).ExcluirControleOperacao(); // a failure is logged there
}
