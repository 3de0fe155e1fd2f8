#pragma once
// "Configuração de valor de item de promoção por produto": the promotion items of a period, whose
// prices the store may change one by one or by a percentage (the items that allow it); opened
// from the value menu "CONFIGURAÇÃO DE VALOR". The store is chosen on the screen; the list may be
// narrowed to a promotion group, a promotion and a product (each checked as it is typed, or found
// with its search) and, once read, to the items without a price or without a mix price.
#include "backoffice/catalogue/ConfigPromocaoItem.h"
#include "backoffice/catalogue/ui/CatalogueBatchScreen.h"

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloPromocaoItem;

class TfrmConfigPromocaoItem : public CatalogueBatchScreen
{
    Q_OBJECT
public:
    static void ExibirForm();

    explicit TfrmConfigPromocaoItem(QWidget *parent = nullptr);
    ~TfrmConfigPromocaoItem() override;

    // The stores the user may open the screen on; false (nothing shown) when there is none.
    [[nodiscard]] bool PrepararLojas();
    // The store chosen on the list becomes the one worked on, with the user's access level there.
    void cbxLojaClick();
    // Reads the items of the filters; false when a check refused them (told).
    bool Carregar();
    // "Salvar [F5]": asks first; true when saved.
    bool Salvar(bool perguntar = true);
    void Cancelar();
    void AbrirAvancado();
    void FecharAvancado();
    void Executar();
    void Filtrar(ConfigPromocaoItem::FiltroValor f);

    const std::vector<ConfigPromocaoItem::Item> &Itens() const { return m_itens; }
    int nivelAcesso() const { return m_nivel; }
    bool listaAberta() const { return m_aberta; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool perguntarAoFechar() const override;
    [[nodiscard]] bool salvarAoFechar() override;

private:
    struct CampoCodigo
    {
        ConfigPromocaoItem::TipoCodigo tipo;
        QLineEdit *codigo = nullptr;
        QPushButton *pesquisa = nullptr;
        QLabel *nome = nullptr;
    };
    int loja() const;
    bool verificarCodigo(CampoCodigo &c);
    void pesquisar(CampoCodigo &c);
    void travar(bool lista);
    void refiltrar();

    QComboBox *cbxLoja = nullptr;
    QDateEdit *dedInicial = nullptr, *dedFinal = nullptr;
    std::array<CampoCodigo, 3> m_codigos;
    QComboBox *cbxAlteracao = nullptr;
    std::array<QCheckBox *, 7> m_dias{};
    QPushButton *btnConsultar = nullptr, *btnFiltrar = nullptr;
    QAction *mnuValor = nullptr, *mnuValorMix = nullptr;
    QTableView *dbcgDados = nullptr;
    ModeloPromocaoItem *m_modelo = nullptr;
    QCheckBox *ckbIncrementar = nullptr, *ckbDecrementar = nullptr;
    QLineEdit *edtPercentual = nullptr;
    QPushButton *btnExecutar = nullptr, *btnCancelarAvancado = nullptr;
    QPushButton *btnAvancado = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr, *btnFechar = nullptr;

    std::vector<ConfigPromocaoItem::Item> m_itens;
    ConfigPromocaoItem::FiltroValor m_filtro = ConfigPromocaoItem::FiltroValor::Nenhum;
    int m_nivel = 0;
    bool m_aberta = false;
    bool m_verificando = false; // a code's check is showing its refusal
    bool m_mostrado = false;
};
