#pragma once
// "Importação de Trade de Delivery": the store's delivery trade area read from the head office's
// coded file and written into its fees, cities, street types, regions and streets.
#include <QString>

class TfrmImportacaoTradeDelivery
{
public:
    // Opens the screen; nothing when the user may not use it on any store.
    static void ExibirForm();
    // "Confirmar [F5]" for the file: the question, then the import with its messages. True when
    // the file was imported.
    [[nodiscard]] static bool ConfirmarImportacao(const QString &arquivo);
    // Where the screen proposes the file at first: the store's trade folder under the program folder.
    static QString ArquivoPadrao();
};
