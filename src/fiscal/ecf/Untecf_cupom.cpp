// The fiscal coupon: opening, items, subtotal, closing with payments and footer, cancellation,
// the coupon counter, and the companions around a sale.
#include "fiscal/ecf/Untecf.h"
#include "core/journal/OperacaoJournal.h"
#include "core/GanchoRecurso.h"
#include "fiscal/ecf/Untecf_arquivo.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "fiscal/ecf/Untecf_numeros.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/Untpafecf_registros.h"

#include <QCoreApplication>
#include <QTime>

namespace Untecf {

using namespace interno;

namespace {

Currency s_icmsCupom;

const QString EnderecoWeb = QStringLiteral("www.mendro.com.br");
constexpr int LinhasRodape = 8;

// ICMS of one item: price times quantity rounded as the printer rounds it, times the rate over 100
// rounded once more. A letter tax code pays none here.
Currency icmsItem(const QString &aliquota, const QString &qtde, const QString &preco)
{
    const QString a = aliquota.trimmed();
    if (a.isEmpty() || !a.at(0).isDigit())
        return Currency();
    const Currency total = Untfuncoes::ArredondarProduto({numeroTexto(preco), numeroTexto(qtde)}, 2);
    return Untfuncoes::ArredondarPercentual({total, numeroTexto(a)}, 2);
}

// The Bematech library takes a rate as its four digits ("18,00" goes as "1800"); letter codes and
// printer indexes go as given.
QString aliquotaBematech(const QString &aliquota)
{
    const QString a = aliquota.trimmed();
    // The first comma or point (looked for by hand: this runs for every item sold).
    qsizetype sep = -1;
    for (qsizetype i = 0; i < a.size() && sep < 0; ++i)
        if (a.at(i) == QLatin1Char(',') || a.at(i) == QLatin1Char('.'))
            sep = i;
    if (a.isEmpty() || !a.at(0).isDigit() || sep < 0)
        return a;
    const QString inteiro = a.left(sep).right(2).rightJustified(2, QLatin1Char('0'));
    const QString decimais = a.mid(sep + 1).leftJustified(2, QLatin1Char('0')).left(2);
    return inteiro + decimais;
}

// The description as each printer takes it: the restaurant printer 17 characters, the Dataregis
// library the whole text, the others 29.
QString descricaoItem(int Modelo, bool Mesa, const QString &Descricao)
{
    if (Mesa)
        return Descricao.left(17);
    if (FabricanteDoModelo(Modelo) == Fabricante::Dataregis)
        return Descricao;
    return Descricao.left(29);
}

} // namespace

Currency getICMSCupom()
{
    return s_icmsCupom;
}

bool AbrirCupom(int Modelo, const QString &CPF_CNPJ, const QString &Mesa, const QString &Nome, const QString &Endereco)
{
    // The printer check is the caller's: a sale checks the registered printer before it opens its
    // coupon, and the closing of old tables and cards before the Z reduction opens one without it.
    const bool mfd = MDIdentity->dDadosECF.ECF_MFD;
    const bool mesa = restaurante(Operacao::AbrirCupom, Modelo);
    const bool ok = chamar(Operacao::AbrirCupom, Modelo, [&](DriverECF &d) {
        if (mesa)
            return d.AbrirCupomMesa(CPF_CNPJ, Mesa);
        return mfd ? d.AbrirCupomMFD(CPF_CNPJ, Nome, Endereco) : d.AbrirCupom(CPF_CNPJ);
    });
    s_icmsCupom = Currency();
    return ok;
}

bool IdentificaConsumidor(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco)
{
    return chamar(Operacao::IdentificaConsumidor, Modelo,
                  [&](DriverECF &d) { return d.IdentificaConsumidor(CPF_CNPJ, Nome, Endereco); });
}

bool RegistrarItem(const DadosRegistrarItem &Item)
{
    const Currency icms = icmsItem(Item.Aliquota, Item.Qtde, Item.VlrUnit);
    QString tipoQtde = Item.TipoQtde;
    const QString qtde = quantidadeFiscal(tipoQtde, Item.Qtde);

    QString valor13 = Item.ValorDescAcres;
    if (Item.TipoDesconto == QLatin1String("%"))
        valor13 = Untfuncoes::ArredondarPercentual(
                      {numeroTexto(Item.VlrUnit), numeroTexto(qtde), numeroTexto(Item.ValorDescAcres)}, 2)
                      .format(QStringLiteral("###,##0.00"));
    const bool desconto = Item.DescAcres.toUpper() == QLatin1String("D");
    const bool mesa = restaurante(Operacao::RegistrarItem, Item.Modelo);
    bool ok = chamar(Operacao::RegistrarItem, Item.Modelo, [&](DriverECF &d) {
        const QString descricao = descricaoItem(Item.Modelo, mesa, Item.Descricao);
        if (mesa)
            return d.RegistrarItemMesa(Item.Mesa, Item.Codigo, descricao, aliquotaBematech(Item.Aliquota), qtde, Item.VlrUnit,
                                       Item.DescAcres, valor13);
        const QString zero = QStringLiteral("0");
        return d.RegistrarItemECF({.sCodigo = Item.Codigo, .sDescricao = descricao, .sAliquota = aliquotaBematech(Item.Aliquota),
                                   .sQuantidade = qtde, .sValorUnitario = Item.VlrUnit, .sCodigoAliquota = Item.Aliquota,
                                   .sTipoQuantidade = tipoQtde,
                                   .sAcrescimo = desconto ? zero : valor13, .sDesconto = desconto ? valor13 : zero,
                                   .sIndiceDepartamento = QStringLiteral("01"), .sUnidade = Item.Unidade,
                                   .sDescAcres = Item.DescAcres, .sTipoDesconto = Item.TipoDesconto,
                                   .sValorDesconto = Item.ValorDesconto});
    });
    // A table's item waits in the printer's table memory: the coupon's last item says nothing of it.
    if (!ok && !mesa) {
        int n = 0;
        if (UltimoItemVendido(MDIdentity->iECF, n, false) && n == Item.NumItem)
            ok = true;
    }
    if (!ok)
        return false;
    arquivo::somarGT(Untfuncoes::ArredondarProduto({numeroTexto(Item.VlrUnit), numeroTexto(qtde)}, 2));
    s_icmsCupom += icms;
    return true;
}

bool CancelarItem(const DadosCancelarItem &Item)
{
    const bool mesa = restaurante(Operacao::CancelarItem, Item.Modelo);
    const bool ok = chamar(Operacao::CancelarItem, Item.Modelo, [&](DriverECF &d) {
        // the Dataregis library cancels the quantity given with the item number
        return mesa ? d.CancelarItemMesa(Item.Mesa, Item.Codigo, descricaoItem(Item.Modelo, true, Item.Descricao),
                                         aliquotaBematech(Item.Aliquota), Item.Qtde, Item.VlrUnit, Item.DescAcres, Item.Valor)
                    : d.CancelarItemQuantidade(Item.NumItem, Item.Qtde);
    });
    if (ok)
        s_icmsCupom -= icmsItem(Item.Aliquota, Item.Qtde, Item.VlrUnit);
    return ok;
}

bool SubTotalCupomFiscal(int Modelo, Currency &SubTotal)
{
    SubTotal = Currency();
    QString texto;
    const bool ok = chamar(Operacao::SubTotalCupomFiscal, Modelo, [&](DriverECF &d) { return d.SubTotalCupomFiscal(texto); });
    if (ok) {
        bool lido = false;
        const qint64 cents = texto.trimmed().toLongLong(&lido);
        SubTotal = lido ? Currency::fromRaw(cents * 100) : Currency();
    }
    return ok;
}

bool ConferirTotalCupom(int Modelo, Currency SubTotalECF, Currency AcrescimoMenosDesconto, Currency TotalVenda)
{
    const Currency totalECF = SubTotalECF + AcrescimoMenosDesconto;
    if (totalECF == TotalVenda)
        return true;
    const auto valor = [](Currency v) { return v.format(QStringLiteral("###,##0.00")); };
    // in the maker's printer log, beside the calls that made the coupon
    MDLogs->GravarLogECFTXT(EcfMarcaExtenso(Modelo), QStringLiteral("ConferirTotalCupom"),
                            QStringLiteral("Total do cupom na impressora (") + valor(totalECF) + QStringLiteral(": subtotal ")
                                + valor(SubTotalECF) + QStringLiteral(", acréscimo/desconto ") + valor(AcrescimoMenosDesconto)
                                + QStringLiteral(") difere do total da venda (") + valor(TotalVenda)
                                + QStringLiteral("); diferença ") + valor(totalECF - TotalVenda));
    return false;
}

namespace {

void acrescentar(QStringList &rodape, const QString &linha)
{
    if (rodape.size() >= LinhasRodape)
        rodape[LinhasRodape - 1] = linha;
    else
        rodape << linha;
}

void linhaTributos(QStringList &rodape, const QString &DescAcres, const QString &Valor, Currency VlrBruto)
{
    const GanchosECF &g = GanchosECF::instancia();
    if (!g.calcularTributos)
        return;
    try {
        QString texto;
        QString v = Valor;
        v.remove(QLatin1Char('.'));
        if (!g.calcularTributos(DescAcres, texto, VlrBruto, numeroTexto(v)) || texto.isEmpty())
            return;
        if (texto.size() <= 48) {
            acrescentar(rodape, texto);
            return;
        }
        int corte = texto.left(49).lastIndexOf(QLatin1Char(' '));
        if (corte <= 0)
            corte = 48;
        const QString primeira = texto.left(corte);
        const QString resto = Untfuncoes::AcertaTexto(texto.mid(corte).trimmed(), QLatin1Char('E'), 48);
        if (rodape.size() >= 7) {
            while (rodape.size() > 7)
                rodape.removeLast();
            rodape[6] = primeira;
            rodape << resto;
        } else {
            rodape << primeira << resto;
        }
    } catch (const std::exception &e) {
        // The tax line is a courtesy of the footer: the coupon goes on without it, the fault is logged.
        logPDV(QStringLiteral("ECF"), QStringLiteral("Erro ao calcular a linha de tributos do cupom: ")
                                          + QString::fromUtf8(e.what()));
    }
}

// The card receipt's reduced lines, from the card client or the file-exchange answer.
QStringList viaReduzida(const QStringList *RespostaTEF)
{
    QStringList linhas;
    try {
        if (MDIdentity->bTEF_DEDICADO) {
            const GanchosECF &g = GanchosECF::instancia();
            // A dedicated card client prints its own reduced receipt.
            (void)chamarOuAvisar(g.viaReduzidaTEF, {true, QStringLiteral("A via reduzida do comprovante TEF")}, linhas);
            return linhas;
        }
        if (!RespostaTEF)
            return linhas;
        const auto valor = [&](const QString &campo) -> QString {
            for (const QString &l : *RespostaTEF)
                if (l.startsWith(campo)) {
                    const int i = l.indexOf(QLatin1Char('='));
                    return i < 0 ? QString() : l.mid(i + 1).trimmed();
                }
            return QString();
        };
        const int n = valor(QStringLiteral("710-000 ")).toInt();
        for (int i = 1; i <= n; ++i) {
            const QString v = valor(QStringLiteral("711-%1 ").arg(i, 3, 10, QLatin1Char('0')));
            linhas << (v.size() >= 2 ? v.mid(1, v.size() - 2) : QString());
        }
    } catch (const std::exception &e) {
        // The reduced receipt then goes without the card lines; the fault is logged.
        logPDV(QStringLiteral("ECF"), QStringLiteral("Erro ao montar a via reduzida do comprovante TEF: ")
                                          + QString::fromUtf8(e.what()));
        linhas.clear();
    }
    return linhas;
}

} // namespace

QStringList interno::RodapeCupom(const QStringList &Mensagem, const QString &DescAcres, const QString &Valor,
                                  Currency VlrBruto, const QStringList *RespostaTEF, bool &ImprimiuViaReduzida)
{
    TMDCore &m = ModuloAtual();
    QStringList rodape = Mensagem;
    if (MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_VALORICMSCF")))
        acrescentar(rodape, QStringLiteral("Valor total do ICMS:  ") + MDIdentity(m).sMOE_SIMBOLO + QLatin1Char(' ')
                                + s_icmsCupom.format(QStringLiteral("###,###,##0.00")));
    linhaTributos(rodape, DescAcres, Valor, VlrBruto);
    if (rodape.size() < LinhasRodape)
        rodape << EnderecoWeb;
    if (rodape.size() < LinhasRodape) {
        ImprimiuViaReduzida = false;
        const QStringList via = viaReduzida(RespostaTEF);
        if (!via.isEmpty() && via.size() <= LinhasRodape - rodape.size()) {
            ImprimiuViaReduzida = true;
            rodape << via;
        }
    }
    while (rodape.size() > LinhasRodape)
        rodape.removeLast();
    return rodape;
}

ResultadoFinalizarCupom FinalizarCupom(const DadosFinalizarCupom &Cupom)
{
    ResultadoFinalizarCupom r;
    const QList<tFinalizadores> pagamentos(Cupom.Finalizadores.begin(), Cupom.Finalizadores.end());
    const QStringList rodape = RodapeCupom(Cupom.Mensagem, Cupom.DescAcres, Cupom.Valor, Cupom.VlrBruto, Cupom.RespostaTEF,
                                           r.ImprimiuViaReduzida);

    // The payments the printer takes are recorded (ECFR07) together, in one commit.
    Untpafecf::LoteECFR07 pagamentosRegistrados;
    r.Finalizado = chamar(Operacao::FinalizarCupom, Cupom.Modelo, [&](DriverECF &d) {
        return d.FinalizarCupom({.sNumSerie = Cupom.NumSerie,
                                 .sCOO = Cupom.COO,
                                 .sCCF = Cupom.CCF,
                                 .sAcresDesc = Cupom.DescAcres,
                                 .sTipoAcresDesc = Cupom.TipoDescAcres,
                                 .sValorAcresDesc = Cupom.Valor,
                                 .Finalizadores = pagamentos,
                                 .slMensagem = rodape,
                                 .bNaoUsado = Cupom.Flag,
                                 .sCPF_CNPJ = Cupom.CPF_CNPJ,
                                 .sNome = Cupom.Nome,
                                 .sEndereco = Cupom.Endereco,
                                 .bBloquearEntrada = Cupom.Bloquear});
    });
    // Between the printer closing the coupon and the commit of its payment records: the start-up
    // recovery writes them from the closing's journal.
    PontoQueda::Marcar("fechamento.pagamentos");
    if (!pagamentosRegistrados.concluir())
        registroNaoGravado(Cupom.Modelo, QStringLiteral("ECFR07"), QStringLiteral("CF"));
    // The registered grand total follows the printer after every closed coupon. The coupon is
    // printed either way: a total not kept marks the terminal (AtualizarGT), whose next check
    // takes the printer's total over, and is told to the caller.
    if (r.Finalizado && !AtualizarGT(Cupom.Modelo, false)) {
        r.GTGravado = false;
        logPDV(QStringLiteral("ValidacaoECF"), QStringLiteral("FinalizarCupom: GT não atualizado no arquivo."));
    }
    return r;
}

bool CancelarCupomNaoGravado()
{
    if (!CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), false, true))
        return false;
    (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    return true;
}

bool CancelarCupom(int Modelo, bool NaoRegistrar, const QString &COO, bool VerificarStatus, bool ExibirMensagem)
{
    Q_UNUSED(COO);
    const bool ok = chamar(Operacao::CancelarCupom, Modelo,
                           [&](DriverECF &d) { return d.CancelarCupom(VerificarStatus, ExibirMensagem); });
    if (!ok)
        return false;
    if (!NaoRegistrar && !Untpafecf::RegistrarECFR06(Modelo, QStringLiteral("CN"), QString(), QString()))
        registroNaoGravado(Modelo, QStringLiteral("ECFR06"), QStringLiteral("CN"));
    // the coupon is cancelled either way: a total not kept is logged, and the next check compares it
    if (!AtualizarGT(Modelo, VerificarStatus))
        logPDV(QStringLiteral("ValidacaoECF"), QStringLiteral("CancelarCupom: GT não atualizado no arquivo."));
    return true;
}

bool NumeroCupom(int Modelo, QString &COO)
{
    const QString inicio = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    bool ok = false;
    for (;;) {
        COO.clear();
        ok = chamar(Operacao::NumeroCupom, Modelo, [&](DriverECF &d) { return d.NumeroCupom(COO); });
        COO = COO.trimmed();
        if (COO.toLongLong() > 0)
            break;
        // A printer busy finishing its last document answers no counter for a moment: it is asked
        // again, whatever its maker, for up to six seconds. A call that failed was told to the
        // operator by the driver and is not repeated, except on the makers whose drivers recover
        // the printer between tries (Bematech, Sweda).
        const Rota r = RotaDe(Operacao::NumeroCupom, Modelo);
        if (!r.chamar())
            break; // no printer to ask again
        if (!ok && r.fabricante != Fabricante::Bematech && r.fabricante != Fabricante::Sweda)
            break;
        esperar(500);
        QCoreApplication::processEvents();
        if (Untfuncoes::DifHora(inicio, QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))) >= 6)
            break;
    }
    return ok;
}

bool CupomFiscalAberto(int Modelo)
{
    return chamar(Operacao::CupomFiscalAberto, Modelo, [&](DriverECF &d) {
        bool erro = false;
        return d.CupomFiscalAberto(erro);
    });
}

void DestravarCupom(int Modelo)
{
    if (FuncFecharCupomNFV(Modelo, QStringLiteral("RG")))
        return;
    TMDCore &m = ModuloAtual();
    // a cancellation refused is shown by the driver (ExibirMensagem) and logged
    if (ComprovanteNFNaoVinculadoAberto(MDIdentity(m).iECF))
        (void)CancelarCupom(MDIdentity(m).iECF, true, QStringLiteral("0"), false, true);
    else if (CupomFiscalAberto(Modelo))
        (void)CancelarCupom(Modelo, true, QStringLiteral("0"), false, true);
}

bool AcionarGuilhotina(int Modelo)
{
    return chamar(Operacao::AcionarGuilhotina, Modelo, [&](DriverECF &d) { return d.AcionaGuilhotina(); });
}

bool AbrirGavetaFiscal(int Modelo)
{
    TMDCore &m = ModuloAtual();
    MDInput(m).BloquearTecladoMouse();
    const bool ok = chamar(Operacao::AbrirGavetaFiscal, Modelo, [&](DriverECF &d) { return d.AbrirGaveta(); });
    MDInput(m).DesbloquearTecladoMouse();
    return ok;
}

bool UltimoItemVendido(int Modelo, int &NumItem, bool ExibirMensagem)
{
    return chamar(Operacao::UltimoItemVendido, Modelo,
                  [&](DriverECF &d) { return d.UltimoItemVendido(NumItem, ExibirMensagem); });
}

bool ObterTipoUltimoDocumento(int Modelo, QString &Tipo)
{
    return chamar(Operacao::ObterTipoUltimoDocumento, Modelo, [&](DriverECF &d) { return d.TipoUltimoDocumento(Tipo); });
}

} // namespace Untecf
