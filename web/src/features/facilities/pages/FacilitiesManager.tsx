// The school's facilities as cards, read from this computer page by page.
import { useCallback, useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { SearchBar } from '@/ui/components/SearchBar';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useMoreOnView } from '@/ui/data/useMoreOnView';
import { figureOnceRead, KitBadge, KitButton, KitPage, useSchoolId } from '@/ui/kit';
import { NewFacilityDialog } from '../components/NewFacilityDialog';
import { badgeTone, countedFacilities, facilityBadge, type FacilityRow } from '../facilityRules';
import { isPending } from '../assetRows';
import styles from '../components/AssetList.module.css';

const PAGE = 10;

export function FacilitiesManager() {
  const navigate = useNavigate();
  const online = useIsOnline();
  const school = useSchoolId('admin');
  const [search, setSearch] = useState('');
  const [creating, setCreating] = useState(false);
  const list = useLoadFromDB<FacilityRow>({
    store: 'facilities',
    pageSize: PAGE,
  });
  const { loadMore } = list;
  const more = useCallback(() => void loadMore(), [loadMore]);
  const marker = useMoreOnView(more, list.hasMore && !list.loading);

  const shown = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return needle
      ? list.items.filter((f) =>
          String(f.name ?? '')
            .toLowerCase()
            .includes(needle),
        )
      : list.items;
  }, [list.items, search]);

  return (
    <KitPage
      title="Facilities"
      hint="Manage school facilities and rooms"
      actions={
        <>
          {!online ? <span className={styles.offline}>● Offline</span> : null}
          <KitButton onClick={() => setCreating(true)}>+ New Facility</KitButton>
        </>
      }
    >
      <SearchBar
        label="Search facilities"
        placeholder="Search facilities..."
        value={search}
        onChange={setSearch}
        count={figureOnceRead(list.firstReadDone, countedFacilities(shown.length))}
      />
      {list.loading && list.items.length === 0 ? (
        <p className={styles.empty}>Loading facilities…</p>
      ) : shown.length === 0 ? (
        <p className={styles.empty}>No facilities found</p>
      ) : (
        <ul className={styles.grid} aria-label="Facilities">
          {shown.map((f) => {
            const badge = facilityBadge(f);
            return (
              <li key={f.id}>
                <button
                  type="button"
                  className={`${styles.card} ${isPending(f) ? styles.pendingCard : ''}`}
                  onClick={() => navigate(`/admin/assets/facilities/${f.id}`)}
                >
                  <span className={styles.head}>
                    <span className={styles.name}>
                      {f.name}
                      {isPending(f) ? (
                        <span
                          className={styles.pending}
                          title="Pending sync"
                          aria-label="Pending sync"
                        />
                      ) : null}
                    </span>
                    {badge ? <KitBadge tone={badgeTone(f)}>{badge}</KitBadge> : null}
                  </span>
                  <span className={styles.meta}>
                    {f.type ? <span>{f.type}</span> : null}
                    {f.category ? <span>{f.category}</span> : null}
                    {Number(f.capacity) > 0 ? <span>{`Cap: ${f.capacity}`}</span> : null}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div ref={marker} className={styles.marker} />
      {creating ? (
        <NewFacilityDialog
          school={school}
          onClose={() => setCreating(false)}
          onCreated={list.reload}
        />
      ) : null}
    </KitPage>
  );
}
