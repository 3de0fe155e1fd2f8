#pragma once
// The wait for the scale: "Buscando peso da balança..." while the terminal's scale is polled every
// 250 milliseconds, until its weight is stable, the scale fails or the operator presses "&Não"
// (on a self-service weighing terminal there is no button and the wait ends after 10 seconds).
#include "kit/DialogoMendro.h"

#include "production/balanca/Balanca.h"

class QTimer;

class TfrmBalanca : public DialogoMendro
{
    Q_OBJECT
public:
    // Reads a stable weight (kilograms, 3 decimals) of the given kind (0 gross, 1 net) from the
    // terminal's scale into peso; false when no weight was read (peso is left as it was).
    [[nodiscard]] static bool LerDadosBalanca(Currency &peso, int tipoPeso);
    // What a sale screen does for a product sold by weight: reads the terminal's kind of weight;
    // true, with the weight in quantidade, only for a weight above 0.
    [[nodiscard]] static bool PesarProduto(Currency &quantidade);

    TfrmBalanca(Balanca::Leitura &leitura, bool autoatendimento);

private:
    void consultar();
    Balanca::Leitura &m_leitura;
    QTimer *m_consulta;
    bool m_sim = false;
};
