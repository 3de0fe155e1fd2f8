/*
 * Decides whether a sale's unpaid amount may go to a customer account. Abrir runs first and may
 * fix the preset customer; Confirmar then takes a typed code and has ChecarCliente load the
 * figures into m_figuras. Sim passes through Confirmar again, applies the limit and credit rules
 * of the CFG_CTACLIENTE mode, and fills the result fields for the caller to read. textos and
 * aposTransferencia work from the same m_figuras, so the amounts shown are those the decision
 * rests on.
 */
#include "sale/finalize/ContaCliente.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TelasCliente.h"

namespace {
QString config(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)); }
// Upper-cases the value, so "s" also switches a setting on; anything else, an empty value
// included, is off.
bool configS(const char *chave) { return config(chave).toUpper() == QLatin1String("S"); }
// Compared as stored, without upper-casing: a lower-case "c" does not select imported balances.
bool saldoImportado() { return config("CFG_IMPSALDOCTA") == QString(QLatin1Char(kImpSaldoCtaConvenio)); }
} // namespace

RegrasContaCliente::RegrasContaCliente(Currency VlrTransferencia, int CLI_CODIGO, const QString &CLI_NOME,
                                       const QString &NRO_CARTAO)
    : m_transferencia(VlrTransferencia), m_presetCodigo(CLI_CODIGO), m_presetNome(CLI_NOME), m_cartao(NRO_CARTAO)
{
}

void RegrasContaCliente::aviso(const QString &texto) const { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto); }

void RegrasContaCliente::avisoMatricula() const
{
    aviso(QStringLiteral("Cliente do convênio Corvimar sem Matrícula Cadastrada.\n"
                         "É necessário cadastrar o número da Matrícula no cadastro de cliente."));
}

// Only the yes or no goes back; the supervisor text filled by the call is dropped. The third
// argument, true here, is the place where CreditoMesa::Estornar passes its touch flag.
bool RegrasContaCliente::autorizar() const
{
    QString supervisor;
    return Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), true, supervisor);
}

bool RegrasContaCliente::AutorizarCadastro() const
{
    return !configS("CFG_CTACLIENTEAUTCADCLI") || autorizar();
}

// codigo and nome are written only on success, so a refusal leaves the caller's values as they
// were.
bool RegrasContaCliente::IncluirCliente(int TipoVenda, int &codigo, QString &nome) const
{
    TelasCliente::Cadastro cad;
    // The new customer takes the tab card's number only where tab cards are tied to customers.
    cad.Cartao = configS("CFG_CLITRABCARTAO") && configS("CFG_CARCLIRELACCAR") ? m_cartao : QString();
    cad.TipoVenda = TipoVenda;
    // The order matters: authorisation comes first, and the registration hook is tested for being
    // set before it is called. The hook gets cad and leaves the saved code and name in it.
    if (!AutorizarCadastro() || !TelasCliente::instancia().CadastrarCliente || !TelasCliente::instancia().CadastrarCliente(cad))
        return false;
    codigo = cad.CLI_CODIGO;
    nome = cad.Nome;
    return true;
}

int RegrasContaCliente::ConsultarCliente() const
{
    const TelasCliente::Consulta c{.TipoVenda = 2, .Tipo = u'C', .Chave = {}, .Padrao = u'N', .Touch = true};
    int codigo = 0;
    QString fone, documento;
    const RespostaGancho<bool> r = chamarOuAvisar(TelasCliente::instancia().ConsultarCliente,
                                                  {true, QStringLiteral("A consulta de clientes")}, c, codigo, fone, documento);
    // A missing reply, a false one and a code of zero or less all end as 0, so a caller has one
    // value to test for "none chosen".
    return r.value_or(false) && codigo > 0 ? codigo : 0;
}

std::optional<RegrasContaCliente::TextosConta> RegrasContaCliente::textos() const
{
    if (!m_figuras)
        return std::nullopt;
    const QString mascara = QStringLiteral("####,##0.00");
    const FigurasConta &f = *m_figuras;
    // With a balance of 50.00 and a transfer of 80.00, the fourth text shows the account at minus
    // 30.00. An invalid payment date becomes an empty text.
    return TextosConta{f.CLI_NOME, f.temLimite ? f.limite.format(mascara) : QStringLiteral("  ilimitado  "), f.saldo.format(mascara),
                       aposTransferencia().format(mascara), f.ultimoPagto.isValid() ? f.ultimoPagto.toString(QStringLiteral("dd/MM/yyyy")) : QString()};
}

bool RegrasContaCliente::Abrir()
{
    if (configS("CFG_AUTCTACLIENTE") && !autorizar())
        return false;
    // Both code and name are needed; a code without a name is treated as no preset, as in
    // enterAoAbrir.
    const bool preset = m_presetCodigo > 0 && !m_presetNome.isEmpty();
    const bool cartoesVinculados = configS("CFG_CLITRABCARTAO") && configS("CFG_CARCLIRELACCAR");
    // Set before the early return below, so incluirNaAbertura also answers correctly where tab
    // cards are not tied to customers.
    m_incluirAbertura = !preset && configS("CFG_CTACLIENTECADCLI");
    if (!cartoesVinculados)
        return true;
    if (preset) {
        m_atual = m_presetCodigo;
        // The customer is locked only when a card number came along; a preset without a card can
        // still be changed.
        m_clienteFixo = !m_cartao.isEmpty();
    }
    // An empty result does not stop the opening, because both tests below need figures. Confirmar
    // then looks the customer up again and refuses there.
    const std::optional<FigurasConta> f = ChecarCliente(m_presetCodigo);
    // Blocking stops the opening only when this setting is on. Otherwise the dialog opens and
    // Confirmar gives the blocked message. A missing registration stops it regardless of this
    // setting.
    if (f && f->bloqueado && configS("CFG_CARTRANSFCLIBLOQUEADO")) {
        aviso(QStringLiteral("Cliente Bloqueado."));
        return false;
    }
    if (f && f->semMatricula) {
        avisoMatricula();
        return false;
    }
    return true;
}

// m_figuras is replaced only at the end, once every required read has succeeded. An early return
// leaves the previous customer's figures in place, so the caller must clear them, as Confirmar
// does.
std::optional<FigurasConta> RegrasContaCliente::ChecarCliente(int codigo)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT CLI_NOME, CLI_LIMITE, CLI_LIMITEDBT, CLI_BLOQUEADO, CLI_MATRICULA, CNV_CODIGO "
                                    "FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"CLI", codigo}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return std::nullopt;
    FigurasConta f;
    f.CLI_CODIGO = codigo;
    f.CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    // CLI_LIMITE is the yes/no flag; the amount itself is in CLI_LIMITEDBT.
    f.temLimite = ds->FieldByName(QStringLiteral("CLI_LIMITE")).asString().trimmed().toUpper() == QLatin1String("S");
    f.limite = ds->FieldByName(QStringLiteral("CLI_LIMITEDBT")).asCurrency();
    // A balance that cannot be read (told and logged by the database layer) never passes as zero.
    const int loja = MDIdentity(md).iLojaPadrao;
    // Where balances are not imported, zero is put in without a read, which sends the next step to
    // SaldoCliente.
    const std::optional<Currency> integracao =
        saldoImportado() ? TMDContaCliente::SaldoClienteIntegracao(loja, codigo) : std::optional<Currency>(Currency());
    if (!integracao)
        return std::nullopt;
    // A non-zero imported balance wins; zero falls back to the store's own account. An imported
    // 35.00 is used as it is, while an imported 0.00 takes whatever SaldoCliente returns.
    const std::optional<Currency> saldo = *integracao != Currency() ? integracao : TMDContaCliente::SaldoCliente(loja, codigo);
    if (!saldo)
        return std::nullopt;
    f.saldo = *saldo;
    f.bloqueado = ds->FieldByName(QStringLiteral("CLI_BLOQUEADO")).asString().trimmed().toUpper() == QLatin1String("S");
    const QString modo = config("CFG_CTACLIENTE");
    const SqlValue convenio = ds->FieldByName(QStringLiteral("CNV_CODIGO"));
    // Every condition must hold: mode "E" or "A", imported balances, a customer in the configured
    // agreement, and a blank registration. A customer with no agreement is never flagged.
    f.semMatricula = (modo == QLatin1String("E") || modo == QLatin1String("A")) && saldoImportado() && !convenio.isNull()
                     && convenio.asString() == config("CFG_CNV_CODIGOINTEGRACAO")
                     && ds->FieldByName(QStringLiteral("CLI_MATRICULA")).asString().trimmed().isEmpty();
    Currency valor;
    (void)TMDContaCliente::UltimoPagtoCliente(loja, codigo, f.ultimoPagto, valor); // no date shown when none
    m_figuras = f;
    return f;
}

RegrasContaCliente::Enter RegrasContaCliente::Confirmar(const QString &codigo)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty()) {
        aviso(QStringLiteral("Informe o código do cliente."));
        return Enter::Recusado;
    }
    bool ok = false;
    const int c = t.toInt(&ok);
    // A second Enter on the same code reuses the loaded figures instead of querying again. Both
    // codes are compared because Abrir can set m_atual when its lookup gave no figures.
    if (ok && c == m_atual && m_figuras && m_figuras->CLI_CODIGO == c) {
        if (m_figuras->bloqueado) {
            aviso(QStringLiteral("Cliente Bloqueado."));
            return Enter::ConsultarHabilitado;
        }
        if (m_figuras->semMatricula) {
            avisoMatricula();
            return Enter::ConsultarHabilitado;
        }
        return Enter::Confirmacao;
    }
    // Text such as "12a", zero and negative numbers skip the query and are reported as an
    // unregistered customer.
    const std::optional<FigurasConta> f = ok && c > 0 ? ChecarCliente(c) : std::nullopt;
    if (!f) {
        // Drops the earlier customer's figures, so textos shows nothing and the shortcut above
        // cannot match a stale m_atual.
        m_figuras.reset();
        aviso(QStringLiteral("Cliente não cadastrado."));
        return Enter::Recusado;
    }
    // Recorded before the blocked and registration tests, so pressing Enter again on such a
    // customer repeats the message without a query.
    m_atual = c;
    if (f->bloqueado) {
        aviso(QStringLiteral("Cliente Bloqueado."));
        return Enter::ConsultarHabilitado;
    }
    if (f->semMatricula) {
        avisoMatricula();
        return Enter::ConsultarHabilitado;
    }
    return Enter::Confirmacao;
}

// With no customer checked the balance counts as zero, so a transfer of 20.00 gives minus 20.00.
Currency RegrasContaCliente::aposTransferencia() const
{
    const Currency saldo = m_figuras ? m_figuras->saldo : Currency();
    return Untfuncoes::Arredondar(saldo - m_transferencia, 2);
}

bool RegrasContaCliente::Sim(const QString &codigo)
{
    // Refuses without a message, unlike Confirmar, which would ask for the code.
    if (codigo.trimmed().isEmpty())
        return false;
    // The Enter step (no new lookup for the customer already checked).
    if (Confirmar(codigo) != Enter::Confirmacao)
        return false;
    // Confirmar returns Confirmacao only with m_figuras filled, so the dereference holds.
    const FigurasConta &f = *m_figuras;
    const Currency apos = aposTransferencia();
    const QString modo = config("CFG_CTACLIENTE");
    const bool negativo = apos < Currency();
    // The debt is compared with the limit. Balance 30.00, transfer 150.00 and limit 100.00 leave a
    // debt of 120.00, so the operator and a supervisor must agree. A debt of exactly 100.00
    // passes.
    if ((modo == QLatin1String("O") || modo == QLatin1String("A")) && f.temLimite && negativo
        && Currency() - apos > Untfuncoes::Arredondar(f.limite, 2)) {
        if (!Untfuncoes::Confirmar(QStringLiteral("O limite do cliente foi atingido. Deseja transferir mesmo assim?"))
            || !autorizar())
            return false;
    }
    if (modo == QLatin1String("E") && negativo) {
        aviso(m_saldoInsuficiente);
        return false;
    }
    // In mode "A" this question follows even when the limit question was just accepted, so one
    // transfer over the limit can ask twice.
    if (modo == QLatin1String("A") && negativo) {
        if (!Untfuncoes::Confirmar(QStringLiteral("O credito do cliente é insuficiente para transferência para Conta Cliente. "
                                                  "Deseja transferir mesmo assim?")))
            return false;
        if (config("CFG_CTACLIENTEAUTDEBITO") == QLatin1String("S") && !autorizar())
            return false;
    }
    // Results are set only after every rule has passed; read them only when Sim returned true.
    m_resultadoCodigo = f.CLI_CODIGO;
    m_resultadoNome = f.CLI_NOME;
    // True only when the transfer uses up the balance exactly: 80.00 against 80.00 closes the
    // account, 79.99 does not.
    m_fecharConta = Untfuncoes::Arredondar(f.saldo, 2) - Untfuncoes::Arredondar(m_transferencia, 2) == Currency();
    return true;
}
