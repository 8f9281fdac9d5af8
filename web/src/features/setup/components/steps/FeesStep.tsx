import { useState } from 'react';
import { FEES_STRUCTURE_SETUP } from '../../api/setupDocuments';
import { KitInput } from '@/ui/kit';
import { DEFAULT_FEES_STRUCTURE, FEE_TYPES, overlay } from '../../setupDefaults';
import { StepFrame } from '../StepFrame';
import type { StepProps } from './stepProps';
import styles from './FeesStep.module.css';

type Period = 'termly' | 'annual';
type Typed = Record<Period, Record<string, string>>;

const PERIODS: ReadonlyArray<[Period, string]> = [
  ['termly', 'Termly'],
  ['annual', 'Annual'],
];

/** A typed amount as stored: anything that is not a number is 0. */
export function feeAmount(text: string): number {
  const n = Number(text);
  return text.trim() !== '' && Number.isFinite(n) ? n : 0;
}

/** Step 5: the school's fees per term and per year, by fee type. */
export function FeesStep({ school, save, running, onSaved }: StepProps) {
  const [typed, setTyped] = useState<Typed>(() => {
    const start = overlay(DEFAULT_FEES_STRUCTURE, school.feesStructure);
    const texts = (p: Period) =>
      Object.fromEntries(FEE_TYPES.map((t) => [t, String(start[p][t] ?? 0)]));
    return { termly: texts('termly'), annual: texts('annual') };
  });

  const submit = async () => {
    const amounts = (p: Period) =>
      Object.fromEntries(FEE_TYPES.map((t) => [t, feeAmount(typed[p][t] ?? '')]));
    const saved = await save(FEES_STRUCTURE_SETUP, 'feesStructureSetup', {
      id: school.id,
      feesStructure: { termly: amounts('termly'), annual: amounts('annual') },
    });
    if (saved) onSaved();
  };

  return (
    <StepFrame
      step={5}
      label="Fees Structure"
      title="Set Up Your Fees Structure"
      onSave={submit}
      onSkip={submit}
      skipLabel="Skip — use default fees (all 0)"
      disabled={running}
    >
      <table className={styles.table}>
        <thead>
          <tr>
            <th scope="col">Fee</th>
            {PERIODS.map(([, label]) => (
              <th scope="col" key={label}>
                {label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {FEE_TYPES.map((type) => (
            <tr key={type}>
              <th scope="row">{type}</th>
              {PERIODS.map(([period, label]) => (
                <td key={period}>
                  <KitInput
                    inputMode="decimal"
                    aria-label={`${label} ${type}`}
                    value={typed[period][type]}
                    onChange={(e) =>
                      setTyped((t) => ({
                        ...t,
                        [period]: { ...t[period], [type]: e.target.value },
                      }))
                    }
                  />
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </StepFrame>
  );
}
