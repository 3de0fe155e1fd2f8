#pragma once
// The card lookup's rules, without widgets: which cards a kind lists (open, cancelled, inactive,
// handed over to the cash server), its title, its empty-list message, what a tile shows and what a
// tap does; and the cancellation of a card's sale chosen in it.
#include <QChar>
#include <QDate>
#include <QString>
#include <vector>

class TmdCartao;

class ConsultaCartao
{
public:
    struct Linha
    {
        qint64 CAR_CODIGO = 0;
        int VEN_CONTROLE = 0;
        int VCA_CONTROLE = 0;
    };
    enum class Toque { Nada, EntrarVenda, Escolher };

    // Tipo "A" open cards, "C" cancelled cards' sales, "I" inactive cards, "S" this terminal's
    // sales handed over to the cash server and still open there (upper-cased). In "S" a card number
    // above 0 limits the list to the sale of that card's main card on the cash server.
    explicit ConsultaCartao(QChar Tipo, qint64 CAR_CODIGO = 0);

    QChar Tipo() const { return m_tipo; }
    bool Valido() const;
    QString Titulo() const;
    // "Não há nenhum cartão ..." for the kind.
    QString MensagemVazia() const;
    // The items of a tile's sale can be looked at (cancelled cards, handed-over sales), in the
    // launch lookup's mode ModoItens ('C' cancelled sales, 'F' finished ones).
    bool VisualizarItens() const { return m_tipo == QLatin1Char('C') || m_tipo == QLatin1Char('S'); }
    char ModoItens() const { return m_tipo == QLatin1Char('S') ? 'F' : char(m_tipo.toLatin1()); }
    // "Cancelar Venda" picks the sale of the card typed (handed-over sales of one card).
    bool CancelarPelaConsulta() const { return m_tipo == QLatin1Char('S') && m_cartao > 0; }
    QString TextoTile(const Linha &l) const;
    // What a tile does: an open card with ModoConsulta "A" and EntrarVenda enters its sale; an open
    // card with ModoConsulta "C", or any card without EntrarVenda, is picked; else nothing.
    Toque AoTocar(QChar ModoConsulta, bool EntrarVenda) const;

    // Reads the kind's cards of the store within the open cash days, by card and sale number;
    // false when the database refused (told there). In "S" the cash server must answer and be a
    // cash terminal ("Não foi possível conectar ao Caixa. Verifique." otherwise, false).
    [[nodiscard]] bool Ler();
    const std::vector<Linha> &Linhas() const { return m_linhas; }

    // ---- The keyboard lookup ("A" open cards, "I" inactive ones).
    struct LinhaCliente
    {
        qint64 CAR_CODIGO = 0;
        int CLI_CODIGO = 0;
        QString CLI_NOME;
        QString Segundo; // the customer's telephone or registration number (LegendaSegundoCampo)
    };
    enum class Ordem { Segundo, Nome, Cartao };
    // "Consulta de Cartão em Aberto" / "Consulta de Cartão Inativo".
    QString TituloTeclado() const;
    // The customer page's second field: "Matricula" when customers' cards are typed and the store
    // works with registration numbers (cards not opened in advance), "Telefone" otherwise.
    static QString LegendaSegundoCampo();
    // Reads the kind's cards for the keyboard lookup: by card number, or with the customer page
    // each card's customer in the order asked; false when the database refused (told there).
    [[nodiscard]] bool LerTeclado(bool ComCliente, Ordem ordem = Ordem::Segundo);
    const std::vector<LinhaCliente> &LinhasTeclado() const { return m_linhasTeclado; }
    // The first row whose column of that order begins with the text (case ignored); -1: none.
    int Procurar(const QString &texto, Ordem ordem) const;

    // "Cancelar Venda" of the card menu for the card picked: holds and loads its open sale, refuses
    // one with items handed over from other terminals, and cancels it through the card module
    // (which asks the question and the authorisation). True when the sale was cancelled.
    // With a sale number (VEN_CONTROLE above 0) that sale of the card in the situation given is the
    // one cancelled ("F": a sale handed over to the cash server, taken back there first).
    [[nodiscard]] static bool CancelarVenda(TmdCartao &cartao, qint64 CAR_CODIGO, const QString &ModoVenda, int VEN_CONTROLE = 0,
                                            const QString &VEN_SITUACAO = QStringLiteral("A"));
    // The cards joined under the main card of that sale (its rows that are not the main card's),
    // by number; false when the database refused (told there).
    [[nodiscard]] static bool CartoesConjuntos(const QDate &CAI_DATA, int VEN_CONTROLE, std::vector<qint64> &cartoes);
    // A card sale holding items handed over to this cash terminal from other terminals is cancelled
    // only where they were launched: told, false; false too when the database refused (told there).
    [[nodiscard]] static bool CancelavelNoCaixa(const QDate &CAI_DATA, int VEN_CONTROLE);

private:
    [[nodiscard]] bool lerServidorCaixa();

    QChar m_tipo;
    qint64 m_cartao = 0;
    std::vector<Linha> m_linhas;
    std::vector<LinhaCliente> m_linhasTeclado;
};
