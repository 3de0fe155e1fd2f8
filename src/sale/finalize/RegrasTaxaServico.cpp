/*
 * Works out the service charge of a sale and reads the quantities that multiply an extra value or
 * divide a bill. The constructor fixes the charge and whether a supervisor is needed, and the
 * later answers of the dialog work on those two stored results. The quantity functions keep no
 * state: they share one parser, show its message on bad input and write the caller's amounts only
 * after the text was accepted.
 */
#include "sale/finalize/RegrasTaxaServico.h"

#include "core/Autorizacao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "sale/finalize/EntradaValor.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"

namespace {

bool autorizar()
{
    QString supervisor;
    return Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), true, supervisor);
}
} // namespace

RegrasTaxaServico::RegrasTaxaServico(int TipoVenda, Currency TotBruto, Currency VME_VLRTXSERV, bool Alteracao)
    : m_alteracao(Alteracao), m_original(VME_VLRTXSERV)
{
    TMDCore &md = ModuloAtual();
    // Type 4 reads its own setting and the others share the second one, but only types 3 and 4 get
    // as far as reading it. For any other type the && stops first and no supervisor is asked for.
    const QString chave = TipoVenda == 4 ? QStringLiteral("CFG_CARAUTALTERARTXSERV") : QStringLiteral("CFG_MESAUTALTERARTXSERV");
    m_supervisor = (TipoVenda == 3 || TipoVenda == 4) && MDSettings(md).LerConfiguracao(chave) == QLatin1String("S");
    if (Alteracao)
        m_taxa = VME_VLRTXSERV;
    else
        m_taxa = Untfuncoes::ArredondarPercentual({MDSettings(md).LerConfiguracaoCurrency(QStringLiteral("CFG_MESTAXASERVICO")), TotBruto}, 2);
}

bool RegrasTaxaServico::Recusar()
{
    // Without the supervisor rule the refusal passes at once. m_taxa keeps its value either way,
    // so the caller has to apply the zero.
    return !m_supervisor || autorizar();
}

bool RegrasTaxaServico::ConfirmarNovoValor(const QString &texto, Currency &resultado)
{
    const EntradaValor::Leitura l = EntradaValor::Ler(texto);
    if (!l.ok || l.valor.isNegative()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inválido."));
        return false;
    }
    const Currency novo = Untfuncoes::Arredondar(l.valor, 2);
    // Both sides are compared at two decimals, so confirming the displayed amount is no change:
    // with 10.0040 stored, typing 10.00 returns 10.0040 and asks for no supervisor.
    if (novo == Untfuncoes::Arredondar(m_taxa, 2)) {
        resultado = m_taxa;
        return true;
    }
    // Asked only once the value is known to be valid and different. A denial leaves m_taxa and
    // resultado untouched.
    if (m_supervisor && !autorizar())
        return false;
    // The new charge becomes the reference for a later confirmation.
    m_taxa = novo;
    resultado = novo;
    return true;
}

bool LerQuantidade(const QString &texto, int &quantidade)
{
    bool ok = false;
    const int q = texto.trimmed().toInt(&ok);
    // Text such as "2,5" or "abc" fails the conversion, and so does an empty field; -1 and 40000
    // convert but fall outside the range. The output is zeroed on each of these.
    if (!ok || q < 0 || q > 32767) {
        quantidade = 0;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    quantidade = q;
    return true;
}

namespace {
// The QTDE field of the extra-value and per-person dialogs: filled and a valid quantity.
bool LerQtdePreenchida(const QString &texto, int &q)
{
    // Tested before parsing so that an empty field gets its own message; q is then left as the
    // caller set it.
    if (texto.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo QTDE."));
        return false;
    }
    return LerQuantidade(texto, q);
}
} // namespace

QString ValorAdicional::Titulo(QChar Tipo)
{
    switch (Tipo.unicode()) {
    case 'C': return QStringLiteral("Couvert Artístico");
    case 'E': return QStringLiteral("Estacionamento");
    case 'M': return QStringLiteral("Mesa");
    default: return QStringLiteral("Couvert Artístico"); // the dialog's own captions
    }
}

ValorAdicional::Legendas ValorAdicional::LegendasDe(QChar Tipo)
{
    const QString total = QStringLiteral("Valor Total");
    switch (Tipo.unicode()) {
    case 'C': return {Titulo(Tipo), QStringLiteral("Qtde. Pessoa"), QStringLiteral("Vlr. por Pessoa"), total};
    case 'E': return {Titulo(Tipo), QStringLiteral("Qtde. Veíc."), QStringLiteral("Vlr. por Veíc."), total};
    case 'M': return {Titulo(Tipo), QStringLiteral("Qtde."), QStringLiteral("Vlr. por Mesa"), total};
    default: return {Titulo(Tipo), QStringLiteral("Qtde."), QStringLiteral("Vlr. por Pessoa"), total};
    }
}

bool ValorAdicional::Confirmar(const QString &texto, Currency ValorUnitario, int &Qtde, Currency &ValorTotal)
{
    int q = 0;
    if (!LerQtdePreenchida(texto, q))
        return false;
    // Zero is a valid quantity and gives a total of zero.
    Qtde = q;
    ValorTotal = ValorUnitario * q;
    return true;
}

bool PagamentoIndividual::Calcular(const QString &texto, Currency ValorTotal, Currency ValorCredito, int &QtdePess,
                                   Currency &VlrIndividual, Currency &DevPorPessoa)
{
    int q = 0;
    if (!LerQuantidade(texto, q))
        return false;
    QtdePess = q;
    // Zero people is accepted by the parser, so the division is guarded and both shares become
    // zero.
    VlrIndividual = q > 0 ? ValorTotal / q : Currency();
    // A total of 100.00 with a credit of 40.00 for 4 people gives a share of 25.00 and 15.00 still
    // due from each. Without a credit this stays zero instead of repeating the share.
    DevPorPessoa = q > 0 && ValorCredito > Currency() ? (ValorTotal - ValorCredito) / q : Currency();
    return true;
}

bool PagamentoIndividual::Confirmar(const QString &texto, Currency ValorTotal, Currency ValorCredito, int &QtdePess,
                                    Currency &VlrIndividual, Currency &DevPorPessoa)
{
    int q = 0;
    if (!LerQtdePreenchida(texto, q))
        return false;
    // The text is parsed a second time here, but it has already passed, so no second message
    // appears.
    return Calcular(texto, ValorTotal, ValorCredito, QtdePess, VlrIndividual, DevPorPessoa);
}
