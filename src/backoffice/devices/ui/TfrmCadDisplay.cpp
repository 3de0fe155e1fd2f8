#include "backoffice/devices/ui/TfrmCadDisplay.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/devices/ui/CamposDispositivo.h"
#include "core/ParteAtual.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/store/TMDStore.h"

#include <QComboBox>
#include <QLineEdit>

void TfrmCadDisplay::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadDisplay>(sFrmName, CampoControle);
}

TfrmCadDisplay::TfrmCadDisplay()
    : CadastroDispositivo(QStringLiteral("Cadastro de Display para Cliente"), QStringLiteral("CADDISPLAY"), QStringLiteral("DIS_CODIGO"), 0)
{
    setObjectName(QStringLiteral("frmCadDisplay"));
    edtProtocolo = adicionarTexto(QStringLiteral("DIS_PROTOCOLO"), QStringLiteral("Protocolo"), 40);
    EscolhaCatalogoVenda::Maiusculas(edtProtocolo);
    edtLimparTexto = adicionarTexto(QStringLiteral("DIS_LIMPARTEXTO"), QStringLiteral("Limpar texto"), 40);
    edtPosLinha1 = adicionarTexto(QStringLiteral("DIS_POSLINHA1"), QStringLiteral("Posicionar linha 1"), 40);
    edtPosLinha2 = adicionarTexto(QStringLiteral("DIS_POSLINHA2"), QStringLiteral("Posicionar linha 2"), 40);
    for (QLineEdit *e : {edtLimparTexto, edtPosLinha1, edtPosLinha2})
        CamposDispositivo::Comando(e);
    cbxDriver = new QComboBox;
    cbxDriver->setObjectName(QStringLiteral("cbxDriver"));
    adicionarCampo(QStringLiteral("DIS_OPOS"), QStringLiteral("Tipo de driver"), cbxDriver);
    // The driver list of the central module: direct serial first, then the library's versions.
    TMDStore &loja = MDStore(ModuloAtual());
    loja.DriversDisplay();
    if (DataSet *ds = loja.cdsDriverDisplay.get())
        for (ds->First(); !ds->Eof(); ds->Next())
            cbxDriver->addItem(ds->FieldByName(QStringLiteral("sVersion")).asString(),
                               QVariantList{int(ds->FieldByName(QStringLiteral("iVersion")).asInteger()),
                                            int(ds->FieldByName(QStringLiteral("iDriver")).asInteger())});
    if (cbxDriver->count() == 0)
        cbxDriver->addItem(QStringLiteral("Comunicação Serial Direta"), QVariantList{0, 0});

    ligar(QStringLiteral("DIS_PROTOCOLO"), edtProtocolo, true);
    ligar(QStringLiteral("DIS_LIMPARTEXTO"), edtLimparTexto);
    ligar(QStringLiteral("DIS_POSLINHA1"), edtPosLinha1);
    ligar(QStringLiteral("DIS_POSLINHA2"), edtPosLinha2);
    auto item = [this](int i) { return cbxDriver->itemData(i < 0 ? 0 : i).toList(); };
    ligarValor(
        QStringLiteral("DIS_OPOS"), [this, item] { return SqlValue(item(cbxDriver->currentIndex()).value(0).toInt()); },
        [this, item](const SqlValue &v) {
            const int versao = v.isNull() ? 0 : int(v.asInteger());
            cbxDriver->setCurrentIndex(0);
            for (int i = 0; i < cbxDriver->count(); ++i)
                if (item(i).value(0).toInt() == versao)
                    cbxDriver->setCurrentIndex(i);
        });
    ligarValor(
        QStringLiteral("DIS_DRIVE"), [this, item] { return SqlValue(item(cbxDriver->currentIndex()).value(1).toInt()); },
        [](const SqlValue &) {});
}

QString TfrmCadDisplay::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe display com o código %1. Deseja alterá-lo?").arg(codigo.trimmed());
}

QString TfrmCadDisplay::Descricao() const
{
    return edtProtocolo->text().toUpper();
}

void TfrmCadDisplay::NovoRegistro()
{
    cbxDriver->setCurrentIndex(0);
}

bool TfrmCadDisplay::ValidarGravacao()
{
    if (edtProtocolo->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Preencha o campo Protocolo."));
        edtProtocolo->setFocus();
        return false;
    }
    return true;
}

bool TfrmCadDisplay::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Display"), {{QStringLiteral("PROTOCOLO"), QStringLiteral("DIS_PROTOCOLO")}});
}

QWidget *TfrmCadDisplay::PrimeiroCampo() const
{
    return edtProtocolo;
}

QWidget *TfrmCadDisplay::CampoSalvar() const
{
    return edtPosLinha2;
}
