#pragma once
// "Mapa de Mesas": every table of the store as a panel with the picture of its state, its number
// and its area; filters by state, a refresh every 20 seconds, the data of the current table, and
// the table number taken from the keyboard, the keypad, a click on a panel or the area look-up.
// Choosing a table opens it in the sale screen of the terminal; F5 prints its bill.
#include "sale/table/ui/MapaMesa.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;
class QWidget;

namespace MapaMesaTela {
class ModeloMapa;
}

class TfrmMapaMesa : public QDialog
{
public:
    // The entry of table service: creates the table module when absent, checks the fiscal printer
    // when table sales go to it, shows the map. Returns false, as the callers ignore it.
    static bool ExibirForm(const QString &ModoVenda = {});

    explicit TfrmMapaMesa(QWidget *parent = nullptr);
    ~TfrmMapaMesa() override;

    QString sModoVenda;
    MapaMesa::Filtros filtros;
    int gi_MesaEscolhida = 0;
    int gi_ContAtuaMapa = 0;

    void AtualizarTabela();
    // Enables or disables the number field, the keypad's Enter, the grid and the exit together.
    void HabilitaTeclado(bool habilitar);
    void ConfirmarMesa();
    void OperMesa(QChar operacao);
    // One second of the refresh countdown; the 20th refreshes the map.
    void tmrMapaMesaTimer();
    // The sale screen each mode runs on the loaded table (filled at start; tests replace it).
    static std::function<bool(const QString &ModoVenda)> &telaVenda();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *montarDados();
    QWidget *montarFiltros();
    QWidget *montarTeclado();
    void clicFiltro(MapaMesa::Filtro f);
    void pintarFiltros();
    void mostrarLinha(int linha);
    void localizar(const QString &texto);

    void escolherPainel(int linha);

    MapaMesa::Config m_config;
    MapaMesaTela::ModeloMapa *m_modelo = nullptr;
    QListView *dbcgMesas = nullptr;
    QLineEdit *edMesa = nullptr;
    QPushButton *btnEnter = nullptr, *btnFechar2 = nullptr, *btnAtuaMapaMesa = nullptr, *btnConsArea = nullptr,
                *btnFechMesa = nullptr, *btnTransf = nullptr;
    QPushButton *btnMesaOcio = nullptr, *btnMesaDisp = nullptr, *btnMesaOcup = nullptr, *btnMesaAguaFech = nullptr,
                *btnMesaToda = nullptr;
    QLabel *pnlSituacao = nullptr, *imgDados = nullptr, *dbeMesa2 = nullptr, *dbeArea2 = nullptr, *dbAreaExp = nullptr, *lblArea2 = nullptr,
           *DBText1 = nullptr, *lblGarcomConf = nullptr, *DBText2 = nullptr, *DBText3 = nullptr, *dbtHrConfere = nullptr,
           *lblDifeMesaAber = nullptr, *pnlcdsVazio = nullptr;
    QTimer *tmrMapaMesa = nullptr;
    QWidget *m_filtros = nullptr;
    class FigurasDiaTitulo *m_figuras = nullptr;
};

// The main menu's table button, on terminals that sell tables.
void RegistrarMenuMesa();
