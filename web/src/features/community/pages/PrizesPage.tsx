// Prizes students request with their coins, and the requests to hand over or cancel. Read from
// and saved to the server; nothing of it is kept here.
import { useCallback, useState } from 'react';
import {
  CREATE_SHOP_PRIZE,
  DELETE_SHOP_PRIZE,
  GET_SHOP_PRIZES,
  UPDATE_SHOP_PRIZE,
} from '../api/engagementDocuments';
import { KitBadge, KitPage, KitTable } from '@/ui/kit';
import { PrizeForm, type ShopPrize } from '../engagement/PrizeForm';
import { PrizeRequests } from '../engagement/PrizeRequests';
import { ListHead, RowActions } from '../engagement/listPieces';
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
      <ListHead newLabel="New prize" onNew={() => setEditing('new')} error={prizes.error} />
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
              <RowActions
                onEdit={() => setEditing(p)}
                onDelete={() =>
                  void actions.remove(
                    p.id,
                    `Remove prize? “${p.title}” leaves the shop. Requests already made stay below to hand over or cancel.`,
                    'Remove',
                  )
                }
                deleteLabel="Remove"
              />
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
