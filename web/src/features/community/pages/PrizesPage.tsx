// Prizes students request with their coins, and the requests to hand over or cancel. Read from
// and saved to the server; nothing of it is kept here.
import { Pencil, Plus, Trash2 } from 'lucide-react';
import { useCallback, useState } from 'react';
import {
  CREATE_SHOP_PRIZE,
  DELETE_SHOP_PRIZE,
  GET_SHOP_PRIZES,
  UPDATE_SHOP_PRIZE,
} from '../../../sync/operations';
import { KitBadge, KitButton, KitPage, KitTable, KitToolbar } from '../../../ui/kit';
import { PrizeForm, type ShopPrize } from '../engagement/PrizeForm';
import { PrizeRequests } from '../engagement/PrizeRequests';
import { useRecordActions } from '../engagement/useRecordActions';
import { useServerRead } from '../engagement/useServerRead';
import styles from '../engagement/engagement.module.css';

export function PrizesPage() {
  const prizes = useServerRead(GET_SHOP_PRIZES, (d) => (d.shopPrizes ?? []) as ShopPrize[]);
  const [editing, setEditing] = useState<ShopPrize | 'new' | null>(null);
  const [round, setRound] = useState(0);
  const { reload } = prizes;
  const changed = useCallback(() => {
    reload();
    setRound((n) => n + 1);
  }, [reload]);
  const actions = useRecordActions(
    { create: CREATE_SHOP_PRIZE, update: UPDATE_SHOP_PRIZE, remove: DELETE_SHOP_PRIZE },
    { created: 'Prize added.', updated: 'Prize updated.', deleted: 'Prize removed from the shop.' },
    prizes.schoolId,
    changed,
  );

  return (
    <KitPage
      title="Prizes"
      hint="Real rewards students can request with the coins they earn. Hand the prize over, then mark it collected — or cancel to give the coins back."
    >
      <KitToolbar>
        <KitButton onClick={() => setEditing('new')}>
          <Plus size={16} aria-hidden /> New prize
        </KitButton>
      </KitToolbar>
      {prizes.error ? <p role="alert">{prizes.error}</p> : null}
      <h2 className={styles.heading}>In the shop</h2>
      <KitTable<ShopPrize>
        rows={prizes.data ?? []}
        state={{ loading: prizes.loading }}
        empty="No prizes yet."
        columns={[
          {
            head: 'Prize',
            cell: (p) => (
              <div>
                <span className={styles.name}>
                  <span className={styles.title}>{p.title}</span>
                  {p.isActive ? null : <KitBadge>Hidden</KitBadge>}
                </span>
                {p.description ? <div className={styles.muted}>{p.description}</div> : null}
              </div>
            ),
          },
          { head: 'Cost', cell: (p) => p.cost },
          {
            head: 'Left',
            cell: (p) => (p.stock === null || p.stock === undefined ? 'No limit' : p.stock),
          },
          { head: 'Waiting', cell: (p) => p.pending ?? 0 },
          { head: 'Collected', cell: (p) => p.fulfilled ?? 0 },
          {
            head: '',
            cell: (p) => (
              <span className={styles.actions}>
                <KitButton kind="ghost" onClick={() => setEditing(p)}>
                  <Pencil size={14} aria-hidden /> Edit
                </KitButton>
                <KitButton
                  kind="danger"
                  onClick={() =>
                    void actions.remove(
                      p.id,
                      `Remove prize? “${p.title}” leaves the shop. Requests already made stay below to hand over or cancel.`,
                      'Remove',
                    )
                  }
                >
                  <Trash2 size={14} aria-hidden /> Remove
                </KitButton>
              </span>
            ),
          },
        ]}
      />
      <PrizeRequests round={round} onChanged={reload} />
      {editing ? (
        <PrizeForm
          prize={editing === 'new' ? null : editing}
          onSave={(input) => actions.save(editing === 'new' ? null : editing.id, input)}
          onClose={() => setEditing(null)}
        />
      ) : null}
    </KitPage>
  );
}
