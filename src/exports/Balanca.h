#pragma once
// The files a label-printing scale's management software imports (the Toledo MGV layout): the
// scale items of the products marked for the scale, the nutritional information and the recipe
// texts of the products.
#include "exports/FormatoExportacao.h"

#include <QStringList>

namespace Exportacao {

enum class ArquivoBalanca { Itens, InfoNutricional, Receita };

// The name of each file, as the scale's loading program expects it ("ITENSMGV.TXT",
// "INFNUTRI.TXT", "TXINFO.TXT"); the screen offers it in the store's export folder.
QString NomeArquivoBalanca(ArquivoBalanca a);

// The lines of one file for the store; SemMovimento when no product qualifies.
[[nodiscard]] Resultado LinhasBalanca(ArquivoBalanca a, int Loja, QStringList &Linhas);

// One run: the wait box, the file, "Arquivo gerado com sucesso."; without products the message
// of that file ("Não há produtos marcados para exportação." for the items, "Não há produtos para
// exportação." for the two others) and no file.
[[nodiscard]] Resultado ExportarBalanca(ArquivoBalanca a, int Loja, const QString &Arquivo);

} // namespace Exportacao
