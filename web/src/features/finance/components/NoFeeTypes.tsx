// What the payment dialog shows while the school has no fee types, with the ways out: the fees
// section of the settings, and, on a school's first day, the fee lines it has just applied for
// the term, taken as its fee types at one press.
import { Link } from 'react-router-dom';
import { ADD_FEE_TYPE } from '@/sync/operations/feeTypeDocuments';
import { KitButton } from '@/ui/kit';
import { useFeeTypeChange } from '@/ui/school/useFeeTypeChange';
import { useTermFeeLines } from '../hooks/useTermFeeLines';
import styles from './FinanceDialogs.module.css';

/** The fees card of the administrator's settings, opened by the link. */
export const FEE_SETTINGS_ROUTE = '/admin/settings?section=fees';

const namesText = (names: readonly string[]) =>
  names.length > 1 ? `${names.slice(0, -1).join(', ')} and ${names[names.length - 1]}` : names[0];

export function NoFeeTypes({
  schoolId,
  canAddTypes,
}: {
  schoolId: string | null;
  /** The administrator sets fee types; a member of staff is only told where they are set. */
  canAddTypes: boolean;
}) {
  const lines = useTermFeeLines(schoolId, canAddTypes);
  const { change, busy } = useFeeTypeChange();

  const addAll = async () => {
    for (const name of lines) {
      if (!(await change(ADD_FEE_TYPE, { input: { name } }, 'Could not add fee type.'))) return;
    }
  };

  return (
    <>
      <p className={styles.note}>
        No fee types configured yet — add one under{' '}
        {canAddTypes ? <Link to={FEE_SETTINGS_ROUTE}>Settings → Fees</Link> : 'Settings → Fees'}{' '}
        before recording a payment.
      </p>
      {canAddTypes && lines.length ? (
        <div className={styles.offer}>
          <p className={styles.note}>This term&apos;s fees are {namesText(lines)}.</p>
          <KitButton kind="ghost" busy={busy} onClick={() => void addAll()}>
            Use them as fee types
          </KitButton>
        </div>
      ) : null}
    </>
  );
}
