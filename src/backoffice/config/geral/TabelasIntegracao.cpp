/*
 * Builds and edits two tables of the configuration: the reduced tax rates and the sale-type codes
 * kept per cash opening. Each rate line built for display carries the index of the rate it shows,
 * and the deletion goes back through that index to the edition. For the openings, one fixed table
 * of fields sets the order shared by the checks, the help line and the stored codes. The checks
 * return the first refusal found, and writing is a separate call that repeats none of them.
 */
#include "backoffice/config/geral/TabelasIntegracao.h"

#include "backoffice/config/geral/PaginasIntegracao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/Untfuncoes_venda.h"

namespace ConfigGeral {

QString percentual(Currency v) { return v.format(QStringLiteral("##0.00")) + QStringLiteral(" %"); }

std::vector<LinhaReducao> linhasReducoes(const std::vector<ReducaoSintegra> &reducoes)
{
    if (reducoes.empty())
        return {{QStringLiteral("Não existe configuração de redução de alíquota cadastrada..."), std::nullopt}};
    std::vector<LinhaReducao> v{{QStringLiteral(" Alíquota ECF    Alíquota sem Redução    Redução"), std::nullopt}};
    for (std::size_t i = 0; i < reducoes.size(); ++i) {
        const ReducaoSintegra &r = reducoes[i];
        // The widths 13, 24 and 11 are the lengths of the three stretches of the header text
        // above, so a change on one side has to be made on the other too.
        v.push_back({Untfuncoes::AcertaTexto(percentual(r.aliqEcf), QLatin1Char('D'), 13)
                         + Untfuncoes::AcertaTexto(percentual(r.aliqSemReducao), QLatin1Char('D'), 24)
                         + Untfuncoes::AcertaTexto(percentual(r.reducao), QLatin1Char('D'), 11),
                     i});
    }
    return v;
}

bool ExcluirReducao(Edicao &e, const std::vector<LinhaReducao> &linhas, std::optional<int> linha)
{
    if (!linha || *linha < 0 || std::size_t(*linha) >= linhas.size()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma configuração de Redução de Alíquota."));
        return false;
    }
    // The line names its own rate: the header names none, and of two equal rates the one chosen goes.
    const auto indice = linhas[std::size_t(*linha)].indice;
    // The second half stops an index left past the end when the edition has shrunk since the lines
    // were built. Rebuild the lines after each deletion, because the later rates move down one
    // place.
    if (!indice || *indice >= e.reducoes().size()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Configuração de Redução de Alíquota não encontrada."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão da configuração de redução de alíquota selecionada?"), false, 2))
        return false;
    e.excluirReducao(*indice);
    return true;
}

// A full rate of zero or less proposes zero, which also keeps the division below away from a zero
// divisor. 5 over 12 gives n = 500000000 and d = 120000, so q = 4166 and r = 80000; 2r exceeds d
// and the result is 41.67, or 41.66 in the truncating mode.
Currency ReducaoProposta(Currency aliqEcf, Currency aliqSemReducao)
{
    if (aliqSemReducao.raw() <= 0)
        return Currency();
    // Hundredths of a percent, exactly: ecf / full x 10000.
    const bool negativo = aliqEcf.isNegative();
    const qint64 n = aliqEcf.abs().raw() * 10000;
    const qint64 d = aliqSemReducao.raw();
    qint64 q = n / d;
    const qint64 r = n % d;
    switch (Untfuncoes::roundingMode()) {
    case 0: break; // the printer truncates
    // Half to even: an exact tie goes up only when q is odd, so 12.5 hundredths become 12 and 13.5
    // become 14.
    case 2:
        if (2 * r > d || (2 * r == d && q % 2 != 0))
            ++q;
        break;
    default:
        if (2 * r >= d)
            ++q;
    }
    return Currency::fromRaw((negativo ? -q : q) * 100);
}

std::optional<Recusa> verificarReducao(const ReducaoSintegra &r)
{
    if (r.aliqEcf.isZero())
        return Recusa{QStringLiteral("Digite o valor da Alíquota ECF (Reduzida)."), QStringLiteral("ccyAliqECF")};
    if (r.aliqSemReducao.isZero())
        return Recusa{QStringLiteral("Digite o valor da Alíquota sem Redução."), QStringLiteral("ccyAliqsemReducao")};
    if (r.reducao.isZero())
        return Recusa{QStringLiteral("Digite o valor da Alíquota Redução."), QStringLiteral("ccyAliqReducao")};
    // Both rates are known to be non-zero here. Equal rates are refused as well: 12 against 12
    // fails, 7 against 12 passes.
    if (r.aliqEcf >= r.aliqSemReducao)
        return Recusa{QStringLiteral("A Alíquota ECF (Reduzida) deve ser menor que a Alíquota sem Redução."), QStringLiteral("ccyAliqsemReducao")};
    return std::nullopt;
}

// The positions are a contract: 0 to 7 are the codes that must be filled in, 8 and 9 those of the
// app, and the same positions index the typed and the stored codes. Moving a row means changing
// the fixed 8 and 9 in the functions below.
const CampoAbertura kCamposAbertura[10] = {
    {"edtBalcao", "edtDescrBalcao", "btnVendaBalcao", 1, "Venda Balcão", 2},
    {"edtDelivery", "edtDescrDelivery", "btnVendaDelivery", 2, "Venda Delivery", 2},
    {"edtMesa", "edtDescrMesa", "btnVendaMesa", 3, "Venda Mesa", 2},
    {"edtCartao", "edtDescrCartao", "btnVendaCartao", 4, "Venda Cartão", 2},
    {"edtManBalcao", "edtDescrBalManual", "btnManBalcao", 5, "NF. Manual - Venda Balcão", 4},
    {"edtManDelivery", "edtDescrDelManual", "btnManDelivery", 5, "NF. Manual - Venda Delivery", 4},
    {"edtManMesa", "edtDescrMesManual", "btnManMesa", 5, "NF. Manual - Venda Mesa", 4},
    {"edtManCartao", "edtDescrCarManual", "btnManCartao", 5, "NF. Manual - Venda Cartão", 4},
    {"edtTvsAppDeli", "edtTvsAppDescDeli", "btnTvsAppDeli", 8, "Delivery", 2},
    {"edtTvsAppTakeOut", "edtTvsAppDescTakeOut", "btnTvsAppTakeOut", 9, "Take Out", 2},
};

std::optional<Recusa> verificarAbertura(const AberturaDigitada &d)
{
    if (d.abertura.trimmed().isEmpty())
        return Recusa{QStringLiteral("Preencha o campo Abertura."), QStringLiteral("edtAbertura")};
    for (std::size_t i = 0; i < 8; ++i)
        if (d.codigos[i].trimmed().isEmpty()) {
            // The counter's message names it as the program always has.
            const QString nome = i == 0 ? QStringLiteral("Venda Balão") : QString::fromUtf8(kCamposAbertura[i].nome);
            return Recusa{QStringLiteral("Preencha o campo %1.").arg(nome), QString::fromLatin1(kCamposAbertura[i].controle)};
        }
    // The app's kinds, as the running settings hold them (not the screen's edition).
    const bool app = MDSettings->LerConfiguracao(QStringLiteral("CFG_ZUNTFOODAPP")).trimmed() == QLatin1String("S");
    const std::pair<std::size_t, const char *> kinds[] = {{8, "CFG_ZFDAPPDELIVERY"}, {9, "CFG_ZFDAPPTAKEOUT"}};
    // A blank app code is refused only when both the general switch and that kind's own setting
    // hold S.
    for (const auto &[i, chave] : kinds)
        if (app && d.codigos[i].trimmed().isEmpty() && MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed() == QLatin1String("S"))
            return Recusa{QStringLiteral("A loja está configurada para trabalhar com o tipo de entrega \"%1\" na integração com o Zunt Food. "
                                         "É necessário informar o tipo de venda site para este tipo de entrega.")
                              .arg(QString::fromUtf8(kCamposAbertura[i].nome)),
                          QString::fromLatin1(kCamposAbertura[i].controle)};
    // Blank fields are left out, so the list has no empty items, while a code typed twice stays
    // twice: 1, blank, 2, 2 gives 1,2,2.
    QStringList codigos;
    for (const QString &c : d.codigos)
        if (!c.trimmed().isEmpty())
            codigos << c.trimmed();
    QString faltam = codigos.join(QLatin1Char(','));
    if (!Untfuncoes::ObterCodigosTipoVendaSite(faltam))
        return Recusa{QStringLiteral("Código(s) não encontrado(s): ") + faltam + QLatin1Char(' '), QStringLiteral("edtBalcao")};
    return std::nullopt;
}

void gravarAbertura(std::vector<TipoVendaAbertura> &linhas, const AberturaDigitada &d, bool incluir, std::size_t atual)
{
    std::array<int, 10> codigos{};
    // A blank code becomes 0, which textosAbertura shows as blank again.
    for (std::size_t i = 0; i < codigos.size(); ++i)
        codigos[i] = d.codigos[i].trimmed().toInt();
    const int abertura = d.abertura.trimmed().toInt();
    if (incluir) {
        linhas.push_back({abertura, codigos});
        return;
    }
    // Editing looks for the first record with the typed number: with openings 1, 2, 3 and the
    // first one current, typing 3 changes the third. Typing 9 finds none and changes the first,
    // which keeps its number 1.
    std::size_t alvo = atual;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].abertura == abertura) {
            alvo = i;
            break;
        }
    if (alvo < linhas.size())
        linhas[alvo].codigos = codigos;
}

bool ExcluirUltimaAbertura(std::vector<TipoVendaAbertura> &linhas)
{
    if (linhas.empty())
        return false;
    const QString pergunta = linhas.size() > 1 ? QStringLiteral("Atenção, só é possível excluir o último registro, Confirma a Exclusão?")
                                               : QStringLiteral("Confirma a Exclusão?");
    if (!Untfuncoes::Confirmar(pergunta))
        return false;
    // Removing from the end suits the count-based number of aberturaProposta: if 1 left the list
    // 1, 2, 3, the count of two would propose 3 again.
    linhas.pop_back();
    return true;
}

QStringList titulosAberturas()
{
    // the manual-invoice and app columns sit under heading panels of their own
    return {QStringLiteral("Abertura"), QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"),
            QStringLiteral("Cartão"),   QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"),
            QStringLiteral("Cartão"),   QStringLiteral("Delivery"), QStringLiteral("Take Out")};
}

// Gives eleven texts, the opening and its ten codes, in the order of titulosAberturas, so both
// have to change together.
QStringList textosAbertura(const TipoVendaAbertura &a)
{
    QStringList t{QString::number(a.abertura)};
    for (int c : a.codigos)
        t << (c > 0 ? QString::number(c) : QString());
    return t;
}

QString ajudaAbertura(const QString &controle)
{
    if (controle == QLatin1String("edtAbertura"))
        return QStringLiteral(" Número da Abertura.");
    if (controle == QLatin1String("dbgTipoVenda"))
        return QStringLiteral(" Tipos de Venda Site.");
    // The two app fields lie past this bound and get the blank line.
    for (std::size_t i = 0; i < 8; ++i)
        if (controle == QLatin1String(kCamposAbertura[i].controle))
            return QStringLiteral(" Tipo de Venda Site para %1.").arg(QString::fromUtf8(kCamposAbertura[i].nome));
    return QStringLiteral(" ");
}

} // namespace ConfigGeral
