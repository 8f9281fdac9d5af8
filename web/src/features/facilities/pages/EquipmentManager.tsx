// The school's equipment as cards, read from this computer a page at a time with the list's own
// statement.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { SearchBar } from '@/ui/components/SearchBar';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useMoreOnView } from '@/ui/data/useMoreOnView';
import { figureOnceRead, KitBadge, KitButton, KitPage, useSchoolId } from '@/ui/kit';
import { isPending } from '../assetRows';
import { NewEquipmentDialog } from '../components/NewEquipmentDialog';
import styles from '../components/AssetList.module.css';
import { readEquipmentPage, type EquipmentRow } from '../equipment/readEquipmentPage';
import { countedItems, quantityText } from '../equipmentRules';

export function EquipmentManager() {
  const navigate = useNavigate();
  const online = useIsOnline();
  const school = useSchoolId('admin');
  const [items, setItems] = useState<EquipmentRow[]>([]);
  const [hasMore, setHasMore] = useState(false);
  const [loading, setLoading] = useState(true);
  const [search, setSearch] = useState('');
  const [creating, setCreating] = useState(false);
  const shownCount = useRef(0);
  const busy = useRef(false);

  const load = useCallback(async (offset: number) => {
    if (busy.current) return;
    busy.current = true;
    setLoading(true);
    try {
      const page = await readEquipmentPage(offset);
      setItems((old) => {
        const next = offset === 0 ? page.items : [...old, ...page.items];
        shownCount.current = next.length;
        return next;
      });
      setHasMore(page.hasMore);
    } catch (err) {
      console.error('[EquipmentManager] loadFromDB failed:', err);
    } finally {
      busy.current = false;
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    void load(0);
  }, [load]);

  const more = useCallback(() => void load(shownCount.current), [load]);
  const marker = useMoreOnView(more, hasMore && !loading);

  const shown = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return needle
      ? items.filter((e) =>
          String(e.name ?? '')
            .toLowerCase()
            .includes(needle),
        )
      : items;
  }, [items, search]);

  return (
    <KitPage
      title="Equipment"
      hint="Manage school equipment and inventory"
      actions={
        <>
          {!online ? <span className={styles.offline}>● Offline</span> : null}
          <KitButton onClick={() => setCreating(true)}>+ New Equipment</KitButton>
        </>
      }
    >
      <SearchBar
        label="Search equipment"
        placeholder="Search equipment..."
        value={search}
        onChange={setSearch}
        count={figureOnceRead(!(loading && items.length === 0), countedItems(shown.length))}
      />
      {loading && items.length === 0 ? (
        <p className={styles.empty}>Loading equipment…</p>
      ) : shown.length === 0 ? (
        <p className={styles.empty}>No equipment found</p>
      ) : (
        <ul className={styles.grid} aria-label="Equipment">
          {shown.map((e) => (
            <li key={e.id}>
              <button
                type="button"
                className={`${styles.card} ${isPending(e) ? styles.pendingCard : ''}`}
                onClick={() => navigate(`/admin/assets/equipment/${e.id}`)}
              >
                <span className={styles.head}>
                  <span className={styles.name}>{String(e.name ?? '')}</span>
                  <KitBadge tone={Number(e.quantity) > 0 ? 'info' : 'bad'}>
                    {quantityText(e.quantity)}
                  </KitBadge>
                </span>
                <span className={styles.meta}>
                  {isPending(e) ? <span className={styles.offline}>Pending sync</span> : null}
                  {e.type ? <span>{String(e.type)}</span> : null}
                  {e.isGrouped === true || e.isGrouped === 1 ? <span>Grouped</span> : null}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {loading && items.length > 0 ? <p className={styles.empty}>Loading more…</p> : null}
      <div ref={marker} className={styles.marker} />
      {creating ? (
        <NewEquipmentDialog
          school={school}
          onClose={() => setCreating(false)}
          onCreated={(item) => {
            setItems((old) => [item, ...old]);
            shownCount.current += 1;
          }}
        />
      ) : null}
    </KitPage>
  );
}
