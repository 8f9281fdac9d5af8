// The school's text messages to parents this month.
import { useQuery } from '@apollo/client';
import { SMS_USAGE } from '../api/oversightDocuments';
import { KitBadge, KitTable, type KitColumn } from '@/ui/kit';
import { shortDateTime } from '../oversight/formats';
import { labelOf, SMS_KIND_LABELS, SMS_RESULTS } from '../oversight/labels';
import { Tiles } from '../oversight/Tiles';
import styles from '../oversight/Oversight.module.css';
import type { SmsUsageAnswer } from '@/sync/answers.generated';

type SentText = SmsUsageAnswer['smsUsage']['recent'][number];

function Result({ text }: { text: SentText }) {
  const [label, tone] = (text.status && SMS_RESULTS[text.status]) || [text.status ?? '', 'muted'];
  return (
    <span className={styles.badges}>
      <KitBadge tone={tone}>{label}</KitBadge>
      {text.error ? <span className={styles.meta}>{text.error}</span> : null}
    </span>
  );
}

const COLUMNS: KitColumn<SentText>[] = [
  { head: 'When', cell: (t) => shortDateTime(t.createdAt) },
  { head: 'Student', cell: (t) => t.studentName ?? '' },
  { head: 'About', cell: (t) => labelOf(SMS_KIND_LABELS, t.kind) },
  { head: 'Sent to', cell: (t) => t.to ?? '' },
  { head: 'Result', cell: (t) => <Result text={t} /> },
];

export function SmsTab() {
  const read = useQuery(SMS_USAGE, {
    fetchPolicy: 'cache-and-network',
  });
  const usage = read.data?.smsUsage;
  if (read.error && !usage)
    return (
      <p className={styles.error} role="alert">
        {read.error.message}
      </p>
    );
  if (!usage) return <p className={styles.note}>Loading…</p>;
  return (
    <div className={styles.stack}>
      <Tiles tiles={[{ figure: usage.used, caption: 'SMS used this month' }]} />
      {usage.recent.length ? <KitTable columns={COLUMNS} rows={usage.recent} /> : null}
    </div>
  );
}
