// Rows of operations items: the first five, then all on request.
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { KitBadge, KitButton } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  adminItemRoute,
  escalationBadge,
  isOpenItem,
  isSoon,
  openDetail,
  relativeTime,
  statusBadge,
  type OpsItem,
} from '@/ui/oversight';
import styles from './ControlRoom.module.css';

export const FIRST_ROWS = 5;

export type RowAction = 'details' | 'cover' | 'plan';

function ItemRow({
  item,
  now,
  onAction,
}: {
  item: OpsItem;
  now: number;
  onAction: (item: OpsItem, action: RowAction) => void;
}) {
  const navigate = useNavigate();
  const open = isOpenItem(item);
  const badge = statusBadge(item);
  const passed = escalationBadge(item);
  const route = open ? adminItemRoute(item) : null;
  const detail = openDetail(item);
  let rowStyle = '';
  if (open && item.overdue) rowStyle = styles.lateRow;
  else if (isSoon(item, now)) rowStyle = styles.soonRow;
  return (
    <li className={`${styles.row} ${rowStyle}`}>
      <div className={styles.rowMain}>
        <div className={styles.rowTitle}>
          <strong>{item.title}</strong>
          <KitBadge tone={badge.tone}>{badge.label}</KitBadge>
          {passed ? <KitBadge tone="warn">{passed}</KitBadge> : null}
        </div>
        {detail ? <p className={styles.muted}>{detail}</p> : null}
      </div>
      <dl className={styles.cells}>
        <div>
          <dt>Owner</dt>
          <dd>{item.owner?.name ?? '—'}</dd>
        </div>
        {open ? (
          <div>
            <dt>Deadline</dt>
            <dd title={formatDate(item.dueAt, true)}>
              {item.dueAt ? relativeTime(item.dueAt, now) : '—'}
            </dd>
          </div>
        ) : (
          <div>
            <dt>Closed</dt>
            <dd>{formatDate(item.resolvedAt, true) || '—'}</dd>
          </div>
        )}
      </dl>
      <div className={styles.rowActions}>
        {open && item.target?.kind === 'COVER' ? (
          <KitButton onClick={() => onAction(item, 'cover')}>Assign cover</KitButton>
        ) : null}
        {open && item.target?.kind === 'COVER_PLAN' ? (
          <KitButton onClick={() => onAction(item, 'plan')}>Check plan</KitButton>
        ) : null}
        {route ? (
          <KitButton kind="ghost" onClick={() => navigate(route)}>
            Open
          </KitButton>
        ) : null}
        <KitButton kind="ghost" onClick={() => onAction(item, 'details')}>
          Details
        </KitButton>
      </div>
    </li>
  );
}

export function OpsItemRows({
  items,
  now,
  onAction,
  label,
}: {
  items: OpsItem[];
  now: number;
  onAction: (item: OpsItem, action: RowAction) => void;
  label: string;
}) {
  const [all, setAll] = useState(false);
  const shown = all ? items : items.slice(0, FIRST_ROWS);
  return (
    <>
      <ul className={styles.rows} aria-label={label}>
        {shown.map((item) => (
          <ItemRow key={item.id} item={item} now={now} onAction={onAction} />
        ))}
      </ul>
      {items.length > FIRST_ROWS ? (
        <KitButton kind="ghost" onClick={() => setAll((v) => !v)}>
          {all ? `Show only the first ${FIRST_ROWS}` : `Show all ${items.length}`}
        </KitButton>
      ) : null}
    </>
  );
}
