#pragma once
// Product code box, product information and the sale's additional information.
#include <QString>

class QPixmap;

class TfrmTouchCodigoBarras
{
public:
    // Shows the box with CodigoProduto; true and the field's text when confirmed.
    [[nodiscard]] static bool PegarCodigoBarras(QString &CodigoProduto);
};

class TfrmInformacaoItem
{
public:
    // True when "Vender" was pressed.
    [[nodiscard]] static bool ExibirForm(const QString &sTitulo, const QString &sMensagem, const QString &sPreco,
                           const QString &sCodProduto, const QPixmap *img, bool AutoAtendimento);
};

class TfrmBalInformacao
{
public:
    // True, with the typed text, when confirmed with a non-empty field.
    [[nodiscard]] static bool ExibirForm(const QString &Legenda, QString &Informacao, const QString &Tipo, const QString &NaoNulo,
                           const QString &Titulo);
};
