// Facilities and equipment as they stand now, and the maintenance reported in the chosen period.
import {
  chart,
  dateFilter,
  detailTable,
  finalizeSection,
  formatCount,
  formatPercent,
  labelCounts,
  MISSING,
  notDeleted,
  percentOf,
  selectOne,
  selectRows,
  sentenceLabel,
  tallyBy,
  tile,
  toNumber,
  worst,
  type AnalyticsContext,
  type AnalyticsSection,
  type DetailColumn,
} from '../engine';

interface LabelRow {
  label: unknown;
  count: unknown;
}

interface LogRow {
  id: string;
  issue: unknown;
  status: unknown;
  reported: unknown;
  kind: unknown;
  itemId: unknown;
  itemName: unknown;
}

const present = (v: unknown) => v !== null && v !== undefined && v !== '';
const isResolved = (r: LogRow) => String(r.status ?? '').toUpperCase() === 'RESOLVED';

// The item a log is about may be any of the school's physical things; it is looked up by id in
// each in turn, as the maintenance screens do.
const ITEM_NAME = `COALESCE(
  (SELECT f.name FROM facilities f WHERE f.id = ml.item_id AND ${notDeleted('f')}),
  (SELECT e.name FROM equipment e WHERE e.id = ml.item_id AND ${notDeleted('e')}),
  (SELECT NULLIF(TRIM(COALESCE(pe.name, '') || ' ' || COALESCE(u.label, '')), '')
     FROM equipment_units u LEFT JOIN equipment pe ON pe.id = u.parent_id
     WHERE u.id = ml.item_id AND ${notDeleted('u')}),
  (SELECT COALESCE(NULLIF(TRIM(v.name), ''), v.registration_number) FROM transportation v
     WHERE v.id = ml.item_id AND ${notDeleted('v')}),
  (SELECT 'Room ' || r.room_number FROM rooms r WHERE r.id = ml.item_id AND ${notDeleted('r')}))`;

const LOG_COLUMNS: DetailColumn[] = [
  { key: 'reported', label: 'Reported' },
  { key: 'item', label: 'Item' },
  { key: 'issue', label: 'Issue' },
  { key: 'status', label: 'Status' },
];

const upperLabel = (column: string) =>
  `CASE WHEN COALESCE(TRIM(${column}), '') = '' THEN 'Not set' ELSE UPPER(TRIM(${column})) END`;

export async function loadAssets(context: AnalyticsContext): Promise<AnalyticsSection> {
  const school = context.schoolId;
  const reported = dateFilter(context, 'ml.date_reported');

  const [facilities, byType, equipment, byUnitStatus, logs] = await Promise.all([
    // A facility under maintenance is out of use even while still flagged available.
    selectOne<{ facilities: unknown; capacity: unknown; outOfUse: unknown }>(
      context,
      `SELECT COUNT(*) AS facilities, SUM(f.capacity) AS capacity,
         SUM(CASE WHEN f.is_available = 0
           OR UPPER(COALESCE(f.status, '')) LIKE '%MAINTENANCE%' THEN 1 ELSE 0 END) AS outOfUse
       FROM facilities f WHERE f.school_id = ? AND ${notDeleted('f')}`,
      [school],
    ),
    selectRows<LabelRow>(
      context,
      `SELECT ${upperLabel('f.type')} AS label, COUNT(*) AS count
       FROM facilities f WHERE f.school_id = ? AND ${notDeleted('f')}
       GROUP BY label ORDER BY count DESC, label`,
      [school],
    ),
    selectOne<{ kinds: unknown; units: unknown }>(
      context,
      `SELECT (SELECT COUNT(*) FROM equipment e WHERE e.school_id = ? AND ${notDeleted('e')})
           AS kinds,
         (SELECT COUNT(*) FROM equipment_units u WHERE u.school_id = ? AND ${notDeleted('u')})
           AS units`,
      [school, school],
    ),
    selectRows<LabelRow>(
      context,
      `SELECT ${upperLabel('u.status')} AS label, COUNT(*) AS count
       FROM equipment_units u WHERE u.school_id = ? AND ${notDeleted('u')}
       GROUP BY label ORDER BY count DESC, label`,
      [school],
    ),
    selectRows<LogRow>(
      context,
      `SELECT ml.id AS id, ml.issue AS issue, ml.status AS status, ml.date_reported AS reported,
         COALESCE(NULLIF(ml.item_type_ref, ''), ml.item_type) AS kind, ml.item_id AS itemId,
         ${ITEM_NAME} AS itemName
       FROM maintenance_logs ml
       WHERE ml.school_id = ? AND ${notDeleted('ml')}${reported.sql}
       ORDER BY ml.date_reported DESC, ml.id`,
      [school, ...reported.params],
    ),
  ]);

  const open = logs.filter((l) => !isResolved(l));
  const resolved = logs.length - open.length;
  const outOfUse = toNumber(facilities.outOfUse);

  const byItem = new Map<string, { name: string; count: number }>();
  for (const log of logs) {
    if (!present(log.itemId)) continue;
    const key = String(log.itemId);
    const item = byItem.get(key) ?? {
      name: present(log.itemName) ? String(log.itemName) : 'Unknown item',
      count: 0,
    };
    item.count += 1;
    byItem.set(key, item);
  }
  const items = [...byItem.values()].sort((a, b) => b.count - a.count);
  const byKind = tallyBy(logs, (l) => sentenceLabel(l.kind));

  const logRow = (l: LogRow) => ({
    reported: present(l.reported) ? String(l.reported).slice(0, 10) : MISSING,
    item: present(l.itemName) ? String(l.itemName) : sentenceLabel(l.kind),
    issue: present(l.issue) ? String(l.issue) : MISSING,
    status: sentenceLabel(l.status),
    to: '/admin/assets/maintenance',
  });

  return finalizeSection({
    key: 'assets',
    title: 'Facilities, equipment and maintenance',
    route: '/admin/assets/facilities',
    routeLabel: 'Open assets',
    tiles: [
      tile('Facilities', formatCount(facilities.facilities), {
        hint: `Capacity ${formatCount(facilities.capacity)}`,
      }),
      tile('Facilities out of use', formatCount(outOfUse), {
        ...(outOfUse > 0 && { tone: 'amber' }),
      }),
      tile('Equipment kinds', formatCount(equipment.kinds), { to: '/admin/assets/equipment' }),
      tile('Equipment units', formatCount(equipment.units)),
      tile('Maintenance logs', formatCount(logs.length), { detail: 'logs' }),
      tile('Open issues', formatCount(open.length), {
        detail: 'open',
        ...(open.length > 0 && { tone: 'red' }),
      }),
      tile('Resolved', formatCount(resolved), {
        ...(logs.length > 0 && {
          hint: `${formatPercent(percentOf(resolved, logs.length))} of logs`,
        }),
      }),
    ],
    bests: [
      items.length > 0 &&
        worst('Most reported item', items[0].name, `${formatCount(items[0].count)} logs`),
    ],
    charts: [
      chart('doughnut', 'Facilities by type', labelCounts(byType)),
      chart('doughnut', 'Equipment units by status', labelCounts(byUnitStatus)),
      chart('bar', 'Maintenance logs by kind of item', byKind, 'Logs'),
    ],
    details: {
      logs: detailTable('Maintenance logs', LOG_COLUMNS, logs.slice(0, 1000).map(logRow)),
      open: detailTable('Open maintenance issues', LOG_COLUMNS, open.map(logRow)),
    },
  });
}
