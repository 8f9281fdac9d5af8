// A report made before indicators and actions existed: its headline figures as cards, and the
// risk and staff sign-in panels that every report carries.
import { KitBadge, KitTable, type KitColumn } from '@/ui/kit';
import { listOf, type HealthReportData, type StaffRow } from '../healthReportTypes';
import styles from '../HealthReport.module.css';

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const rate = (v: unknown) => `${num(v) ?? 0}%`;

function changeLine(delta: unknown, unit: string) {
  const d = num(delta);
  if (d === null) return null;
  const arrow = d > 0 ? '▲' : d < 0 ? '▼' : '—';
  return `${arrow} ${Math.abs(d)}${unit} vs last month`;
}

function Card({
  label,
  value,
  delta,
  unit = '',
}: {
  label: string;
  value: string;
  delta?: unknown;
  unit?: string;
}) {
  const change = delta === undefined ? null : changeLine(delta, unit);
  return (
    <div className={styles.card}>
      <span className={styles.cardLabel}>{label}</span>
      <span className={styles.cardValue}>{value}</span>
      {change ? <span className={styles.muted}>{change}</span> : null}
    </div>
  );
}

export function RiskPills({ report }: { report: HealthReportData }) {
  const r = report.riskDistribution ?? {};
  return (
    <div className={styles.pills}>
      <KitBadge tone="bad">High: {num(r.high) ?? 0}</KitBadge>
      <KitBadge tone="warn">Medium: {num(r.medium) ?? 0}</KitBadge>
      <KitBadge tone="ok">Low: {num(r.low) ?? 0}</KitBadge>
    </div>
  );
}

const staffColumns = (daysLabel: string, onTimeLabel: string): KitColumn<StaffRow>[] => [
  { head: 'Staff', cell: (r) => r.name ?? '—' },
  { head: 'Late', cell: (r) => num(r.lateCount) ?? 0 },
  { head: daysLabel, cell: (r) => num(r.totalRecords) ?? 0 },
  { head: onTimeLabel, cell: (r) => rate(r.onTimeRate) },
];

export function HeadlineView({ report }: { report: HealthReportData }) {
  const risk = report.riskDistribution ?? {};
  const staff = report.staffPunctuality ?? {};
  const rows = listOf(staff.byStaff);
  const atRisk = (num(risk.high) ?? 0) + (num(risk.medium) ?? 0);
  return (
    <div className={styles.panel}>
      <h2 className={styles.heading}>Headline metrics</h2>
      <div className={styles.cards}>
        <Card
          label="Attendance rate"
          value={rate(report.attendanceTrend?.currentRate)}
          delta={report.attendanceTrend?.delta}
          unit="%"
        />
        <Card
          label="Academic average"
          value={rate(report.academicTrend?.currentAverage)}
          delta={report.academicTrend?.delta}
          unit="%"
        />
        <Card
          label="Disciplinary incidents"
          value={String(num(report.disciplinaryTrend?.currentCount) ?? 0)}
          delta={report.disciplinaryTrend?.delta}
        />
        <Card label="Students at risk (High/Med)" value={`${atRisk} / ${num(risk.total) ?? 0}`} />
      </div>
      <RiskPills report={report} />
      <h2 className={styles.heading}>Operational metrics</h2>
      <div className={styles.cards}>
        <Card label="Staff on-time rate" value={rate(staff.onTimeRate)} />
        <Card
          label="Transport utilization"
          value={rate(report.transportUtilization?.utilizationRate)}
        />
        <Card label="Hostel occupancy" value={rate(report.hostelOccupancy?.occupancyRate)} />
      </div>
      <h2 className={styles.heading}>
        Staff punctuality ({num(staff.lateCount) ?? 0} late / {num(staff.totalRecords) ?? 0}{' '}
        records)
      </h2>
      <KitTable
        columns={staffColumns('Total', 'On-time rate')}
        rows={rows}
        rowKey={(r) => String(r.staff ?? r.name)}
        empty="No staff attendance records this month."
      />
    </div>
  );
}

/** Beside the tabbed view of a newer report: who is at risk, and staff sign-ins by person. */
export function RiskAndSignIns({ report }: { report: HealthReportData }) {
  const staff = report.staffPunctuality ?? {};
  const rows = listOf(staff.byStaff);
  return (
    <div className={styles.panel}>
      <h2 className={styles.heading}>
        Students at risk ({num(report.riskDistribution?.total) ?? 0} students)
      </h2>
      <RiskPills report={report} />
      {rows.length ? (
        <>
          <h2 className={styles.heading}>
            Staff sign-ins by person ({num(staff.lateCount) ?? 0} late of{' '}
            {num(staff.totalRecords) ?? 0})
          </h2>
          <KitTable
            columns={staffColumns('Days signed in', 'On time')}
            rows={rows}
            rowKey={(r) => String(r.staff ?? r.name)}
          />
        </>
      ) : null}
    </div>
  );
}
