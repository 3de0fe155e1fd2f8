#pragma once
// The customer search of every sale mode, without widgets: the store's customers listed by name
// (optionally only those whose document, name or phone starts with a key), the cursor placed on
// the first customer that starts with what the operator types in the kind in force, the street
// check that keeps customers outside the store's trade area from being picked by a click, and the
// rule that a tab card may require a customer. The keyboard and touch dialogs show what it keeps.
#include <QChar>
#include <QString>
#include <vector>

struct ClienteConsultado
{
    int CLI_CODIGO = 0;
    QString CLI_NOME, CLI_FONE, DOC_DOCUMENTO;
};

class ConsultaCliente
{
public:
    // Search kinds: 'C' CPF, 'J' CNPJ, 'N' name, 'T' phone, 'S' the operator chooses.
    struct Entrada
    {
        int TipoVenda = 0;   // 0 none, 1 counter, 2 delivery, 3 table, 4 tab card, 5 manual
        QChar Tipo = u'S';
        QString Chave;       // narrows the list when the kind is fixed
        QChar Padrao = u'C'; // the chooser's first kind
    };

    explicit ConsultaCliente(const Entrada &e);

    // Reads the list; false when it could not be read (told by the database layer).
    [[nodiscard]] bool Carregar();
    const std::vector<ClienteConsultado> &clientes() const { return m_clientes; }
    bool vazia() const { return m_clientes.empty(); }
    // "Não há nenhum cliente cadastrado." is shown; true when the dialog must offer the quick
    // registration instead (keyboard: tab card; touch: counter, table or tab card).
    [[nodiscard]] bool AvisarListaVazia(bool touch) const;

    QChar tipo() const { return m_tipo; }
    bool escolhedor() const { return m_entrada.Tipo == u'S'; }
    // Changes the kind in force: the list is reordered by its column and the cursor goes to the top.
    void MudarTipo(QChar tipo);
    // The row the cursor goes to for the text typed in the kind in force; -1 when none starts with it.
    int Localizar(const QString &texto) const;
    // The part of a masked CPF/CNPJ that the digits (and a CNPJ's letters) typed so far fill,
    // with the mask characters between them ("123.45" for "123.45_.___-__").
    static QString DocumentoDigitado(const QString &mascarado);

    // A click, a touch confirmation or a tile: the customer's street must be active and hold his
    // house number when the store delivers by its trade area; false after the message.
    [[nodiscard]] bool ChecarLogradouro(int CLI_CODIGO) const;
    // Leaving without a choice: a tab card with CFG_CARIDENTCLIOBRIG refuses (after the message).
    [[nodiscard]] bool PodeSairSemEscolha() const;
    // The choice made: its name goes to the central module's last searched customer.
    void Escolher(const ClienteConsultado &c) const;

private:
    Entrada m_entrada;
    QChar m_tipo;
    std::vector<ClienteConsultado> m_clientes;
};
