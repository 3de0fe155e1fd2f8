#pragma once
// The communication menu (main menu "Comunicação"): every exchange with the outside (the head
// office's synchronisation, table updates, export files, loyalty programmes, the corporate
// agreement's balance file, the online-ordering prices, the outside back office, the backup).
// A store in the homologation configuration gets the reduced menu instead.
#include "core/Gancho.h"
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuComunicacao : public TMenuPadrao
{
public:
    explicit TfrmMenuComunicacao(QWidget *parent = nullptr);
    static void ExibirForm();
    // Set when the updater search was started from the menu (the menu then closes).
    static bool bMndrUpda;
};

class TfrmMenuComunicacaoHmlg : public TMenuPadrao
{
public:
    explicit TfrmMenuComunicacaoHmlg(QWidget *parent = nullptr);
    static void ExibirForm();
};

// "Enviar arquivo de movimento pendente": the run over the installation's due days, then the
// audit row of the manual send.
void EnviarMovimentoPendente();
// "Buscar por atualizações disponíveis": a supervisor authorises, then the updater starts in
// the program's folder. True when it started.
bool BuscarAtualizacoes();

// The main menu's button and the day closing's export step.
void RegistrarSincronismo();

// The menu's buttons whose screens live in other subsystems, filled at start.
struct GanchosComunicacao
{
    static constexpr const char *Registro = "GanchosComunicacao";
    Gancho<void()> gerarSintegra{Registro, "gerarSintegra"};       // "Gerar arquivo magnético - Sintegra"
    Gancho<void()> exportarArquivos{Registro, "exportarArquivos"}; // "Exportação de arquivos"
    Gancho<void()> gerarTabelaProduto{Registro, "gerarTabelaProduto"}; // "Gerar arquivo tabela de produto"
    Gancho<void()> atoCotepe{Registro, "atoCotepe"};               // reduced menu: "Ato Cotepe 35/2005"
    Gancho<void()> importarTradeDelivery{Registro, "importarTradeDelivery"}; // "Importação de trade de delivery"
    Gancho<void()> comunicacaoFidelidade{Registro, "comunicacaoFidelidade"}; // the loyalty resend screen
    // "DOTZ": the Dotz menu, in the colours of the button that opens it.
    Gancho<void(const QColor &Cor, const QColor &CorDestaque)> menuDotz{Registro, "menuDotz"};
    Gancho<void()> importarSaldoContaCliente{Registro, "importarSaldoContaCliente"}; // the agreement's balance file
    Gancho<void()> enviarPrecosZuntFood{Registro, "enviarPrecosZuntFood"}; // every product's price to Zunt Food
    // After a table update: the catalogue copied to the tab cards' cash server when it changed
    // (false when the copy failed), and the catalogue's mark of that copy set ("S" or "N").
    Gancho<bool()> sincronizarProdutosServidorCaixa{Registro, "sincronizarProdutosServidorCaixa"};
    Gancho<void(const QString &Flag)> configurarProdutoSincronizado{Registro, "configurarProdutoSincronizado"};
    static GanchosComunicacao &instancia();
};
