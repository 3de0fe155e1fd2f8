#pragma once
// A payment into one customer's account ("Pagamento de Cliente"): the customer and the balance of
// the open accounts, the value paid (or credited in advance), the payment methods handed over,
// and the payment stored in one transaction with its methods, the credit voucher of an excess and
// the closing of a settled account. No widgets: the screen shows what this class decides, and
// messages and questions go through the shell's prompter.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class PagamentoCliente
{
public:
    // A credit voucher received as a payment method: the value; the voucher's number (in-out) and
    // the vouchers already in the list as "[n][m]"; true when accepted.
    struct Ganchos
    {
        static constexpr const char *Registro = "PagamentoCliente::Ganchos";
        Gancho<bool(Currency Valor, int &CVA_CODIGO, const QString &Lista)> validarContraVale{Registro, "validarContraVale"};
        // The fiscal printer's receipt of a payment: its column count, and the non-fiscal receipt
        // under the totaliser named (the text, one amount and fiscal method name per method); true
        // when the printer issued it.
        Gancho<int()> colunasECF{Registro, "colunasECF"};
        Gancho<bool(const QString &Totalizador, const QString &Texto, const QStringList &Valores, const QStringList &Formas)>
            recebimentoNaoFiscal{Registro, "recebimentoNaoFiscal"};
        // "Consulta de Finalizadores": true with the chosen method's code.
        Gancho<bool(int &FIN_CODIGO)> consultarFinalizador{Registro, "consultarFinalizador"};
        static Ganchos &instancia();
    };

    struct Forma
    {
        int codigo = 0;
        QString nome, formaFiscal, tef, redeTef;
        QString emiteCVale, contraVale, autGerente;
        Currency valor;
        int CVA_CODIGO = 0;
        QDateTime CVA_RHORA;
        QString CVA_RUSUARIO;
    };

    virtual ~PagamentoCliente() = default;

    // The opening: the operator's level ("frmPagtoCliente") and the store's account mode; false,
    // after the message, when the screen must not open.
    [[nodiscard]] virtual bool Abrir();
    bool podeConfirmar() const { return m_nivel >= 2; }

    // Enter on the customer code: true when the customer may pay (name, account and balance set).
    [[nodiscard]] virtual bool Cliente(const QString &codigo);
    // Enter on the value to pay: true when accepted (the methods can be entered).
    [[nodiscard]] bool ValorPagar(Currency valor);
    // Enter on a payment method code: true when it became the current method.
    [[nodiscard]] bool Finalizador(const QString &codigo);
    // The missing value proposed for the current method.
    Currency faltando() const;
    // Enter on the current method's amount: true when the method joined the list (false also when
    // the amount is zero and the field simply keeps the focus).
    [[nodiscard]] bool ValorFinalizador(Currency valor);
    // "Cancelar Finalizadores": after the question, the list is emptied.
    [[nodiscard]] bool CancelarFinalizadores();
    // "Confirmar": the payment checked, asked and stored; true when stored. A false result is
    // either a refusal (a check, the question, no account left) or a store that failed after the
    // confirmation (naoGravado()): the screen starts over from the customer code only then.
    [[nodiscard]] bool FinalizarPagto();
    bool naoGravado() const { return m_naoGravado; }
    // Entering the customer code or the value to pay discards what followed it.
    void LimparCliente();
    void LimparValor();

    int codigo() const { return m_cliente; }
    QString nome() const { return m_nome; }
    int conta() const { return m_conta; }
    Currency saldo() const { return m_saldo; }
    Currency valorPagar() const { return m_valor; }
    Currency remanescente() const { return m_saldo + m_valor; }
    Currency totalPago() const { return m_total; }
    Currency troco() const { return m_troco; }
    Currency contraVale() const { return m_cvale; }
    int CVA_CODIGO() const { return m_cvaCodigo; }
    int numeroPagto() const { return m_numPagto; }
    bool temFormaAtual() const { return m_atual.codigo > 0; }
    const Forma &formaAtual() const { return m_atual; }
    const std::vector<Forma> &formas() const { return m_formas; }
    // "Valor a Creditar" while the balance is not negative, else "Valor a Pagar".
    virtual QString rotuloValor() const;
    // The fiscal printer receipt's text for a printer of that many columns: the account and the
    // customer over two lines, then the balance, the value paid and the remaining balance.
    QString textoComprovanteFiscal(int colunas) const;

protected:
    // Read after "Confirma pagamento?": false when there is nothing to store the payment on, and
    // the confirmation then ends quietly, nothing stored and no message.
    [[nodiscard]] virtual bool haContasAPagar() { return true; }
    // The payment stored in one transaction; false when nothing was stored.
    [[nodiscard]] virtual bool gravar();
    // The receipt asked after the payment: on the fiscal printer when the store says so
    // (CFG_CTACLIENTEIMPPAGTOECF), else the text receipt.
    virtual void imprimirComprovante() const;
    // The fiscal printer's non-fiscal receipt of the payment; its text as built for C columns.
    void imprimirComprovanteFiscal() const;
    [[nodiscard]] int abrirConta();
    [[nodiscard]] int incluirContraVale(Currency valor, const QDateTime &hora);
    // The text receipt of report 51: its title, and the width of the value labels.
    void imprimirComprovante(const QString &titulo, int larguraRotulo) const;
    // One method row of a payment (and the voucher it received); main component, no commit.
    [[nodiscard]] bool gravarForma(int conta, int numero, int n, const Forma &f, Currency valor);
    // The voucher an excess issued, tied to one account's payment; main component, no commit.
    [[nodiscard]] bool vincularContraVale(int conta, int numero, int cva);
    // The account settled (main component, no commit).
    [[nodiscard]] bool quitarConta(int conta);
    // The credit voucher of the excess, when there is one: its number, 0 for none, -1 when it could
    // not be stored (main component, no commit); `hora` receives its time.
    [[nodiscard]] int contraValeDoExcesso(QDateTime &hora);
    // The operator's level for the screen's permission key; false, after the message, at none.
    [[nodiscard]] bool permitir(const QString &chave);

    int m_nivel = 0;
    bool m_naoGravado = false; // the last confirmation failed while storing
    QString m_modo;
    int m_cliente = 0;
    QString m_nome;
    int m_conta = 0;
    Currency m_saldo, m_valor, m_total, m_troco, m_cvale;
    Forma m_atual;
    std::vector<Forma> m_formas; // ordered by method code
    int m_cvaCodigo = 0;
    QDateTime m_cvaHora;
    int m_numPagto = 0;
};
