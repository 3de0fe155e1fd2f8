#pragma once
// The discount rules screen without its widgets: the four rule lists (one per sale type, a row per
// level of every active product), the edits with their rules on moment and type, the clearing,
// the "Avançado" panel's changes, the customer list of one day with its change markers, and the
// save that writes both tables in one transaction and then tells the online-ordering platform
// which delivery rules changed. Messages and questions go through the prompt interface.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class TMDCore;

namespace Untregrasdesconto {

// The sale types of the lists, 1 to 4.
enum TipoVenda { tvBalcao = 1, tvDelivery = 2, tvMesa = 3, tvCartao = 4 };
QString NomeTipoVenda(int Tipo);

struct Regra
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QString PNI_DESCRICAO;
    int PNI_NIVEL = 0;
    Currency PNI_VALOR;
    bool PROCODIGO = false; // the level has a stored row for this sale type
    int GRP_CODIGO = 0;
    int PDE_TIPOVENDA = 0;
    QString PDE_MOMENTO;
    QString PDE_TIPO;
    Currency PDE_VALOR;
    Currency PDE_QTDEMIN;
    QString PDE_ATIVO;
    QString PDE_CLIENTELISTA;

    QString DESC_PRODUTO() const;
    QString DESC_MOMENTO() const;
    QString DESC_TIPO() const;
};

// One customer of the day's list; NOVO: 0 stored and kept, 1 added, -1 stored and removed,
// -2 added and removed again.
struct ClienteDesconto
{
    int CLI_CODIGO = 0;
    QString CLI_NOME;
    int CDE_VALIDADE = 0;
    int NOVO = 0;
    QString DESC_VALIDADE() const;
};

// What the panel "Avançado" changes on the rows shown (an option left empty is not changed).
struct OpcoesAvancado
{
    std::optional<QString> Ativo;        // "S" / "N"
    std::optional<QString> Momento;      // "S" / "C"
    std::optional<QString> Tipo;         // "%" / "$"
    std::optional<Currency> Valor;
    std::optional<Currency> QtdeMinima;
    std::optional<QString> ClienteLista; // "S" / "N"
};

// The platform's product-discount request (filled by the online-ordering integration).
struct Ganchos
{
    static constexpr const char *Registro = "Untregrasdesconto::Ganchos";
    Gancho<bool(const QStringList &Linhas, QStringList &Retorno)> EnviRequProdDesc{Registro, "EnviRequProdDesc"};
    static Ganchos &instancia();
};

class TelaRegras
{
public:
    TelaRegras(TMDCore &m, int Loja);

    // "S" when the rules come from the head office: the screen shows them and saves nothing.
    bool SincronizadoMatriz() const;

    [[nodiscard]] bool Carregar();
    std::vector<Regra> &lista(int Tipo) { return m_listas[size_t(Tipo - 1)]; }
    const std::vector<Regra> &lista(int Tipo) const { return m_listas[size_t(Tipo - 1)]; }
    // The rows shown of a list (indices into it): products above 0, of the group or product given
    // (0 = any), whose description holds the text; ordered by code or description.
    std::vector<int> Filtrar(int Tipo, int Grupo, int Produto, const QString &Descricao, bool PorCodigo) const;

    // Edits of one row, with the rules of the grid: a moment other than "S" empties the type and
    // zeroes the value; a type or value on a row whose moment is not "S" is refused (false).
    void DefinirAtivo(int Tipo, int Indice, const QString &v);
    void DefinirMomento(int Tipo, int Indice, const QString &v);
    [[nodiscard]] bool DefinirTipo(int Tipo, int Indice, const QString &v);
    [[nodiscard]] bool DefinirValor(int Tipo, int Indice, Currency v);
    void DefinirQtdeMin(int Tipo, int Indice, Currency v);
    void DefinirClienteLista(int Tipo, int Indice, const QString &v);
    bool bMudouValoresGrid = false;

    // "Limpar [F10]": the rows shown lose their rule; the later platform lines carry action "0".
    void Limpar(int Tipo, const std::vector<int> &Mostradas);
    bool lb_Limpar = false;

    // The panel: the checked options on the rows shown.
    void AplicarAvancado(int Tipo, const std::vector<int> &Mostradas, const OpcoesAvancado &o);
    // The panel's copy: the source rows shown, in order, give their values to the rows shown of
    // the destination; shown rows beyond the source's get empty values.
    void CopiarTipoVenda(int Destino, const std::vector<int> &Mostradas, int Origem, const std::vector<int> &OrigemMostradas);
    // The checks of the panel's "Executar [F5]" on "Produtos": the first refusal, "" when it may run.
    static QString ValidarAvancado(bool AlgumaMarcada, bool AtivoVazio, bool MomentoVazio, bool TipoVazio, bool ClienteListaVazio,
                                   bool OrigemVazia);

    // The customer list of one day.
    [[nodiscard]] bool CarregarClientes(const QDate &Dia);
    const QDate &diaClientes() const { return m_dia; }
    std::vector<ClienteDesconto> &clientes() { return m_clientes; }
    // The entries shown (NOVO >= 0), by name.
    std::vector<int> ClientesMostrados() const;
    // False, after the message, when the customer is not registered, or has an "always" entry on
    // another day or an earlier entry still valid on this day.
    [[nodiscard]] bool IncluirCliente(int Cliente, int Validade);
    void ExcluirCliente(int Cliente);
    void DefinirValidadeTodos(int Validade);
    // The description of an active product group of the store; false after "Grupo de produto não
    // encontrado." when there is none of that code.
    [[nodiscard]] bool VerificarGrupo(int Grupo, QString &Descricao);
    // The description of a product of the store; empty when there is none.
    QString DescricaoProduto(int Produto) const;
    // The name of a registered customer of the store; empty when none ("Cliente não encontrado.").
    [[nodiscard]] bool NomeCliente(int Cliente, QString &Nome);

    enum class Gravacao { Nada, Falha, Gravado, GravadoFechar };
    // The save: the four lists (when `Completa`) and the day's customers in one transaction; then
    // the changed delivery rules to the platform. `TipoMostrado` is the sale type on screen.
    [[nodiscard]] Gravacao Gravar(bool Completa, int TipoMostrado);
    // The lines to send to the platform, kept for the life of the screen.
    QStringList slZuntFood;
    // "Forçar Sincronização com APP": every stored active delivery rule not limited to the list,
    // added to the lines waiting, all sent and then dropped.
    [[nodiscard]] bool ForcarSincronizacao();

    static QString LinhaZuntFood(const Regra &r, bool Limpar);

private:
    [[nodiscard]] bool enviarPlataforma(const QStringList &linhas);
    TMDCore &m_md;
    int m_loja;
    std::array<std::vector<Regra>, 4> m_listas;
    std::vector<Regra> m_deliveryAnt;
    QDate m_dia;
    std::vector<ClienteDesconto> m_clientes;
};

} // namespace Untregrasdesconto
