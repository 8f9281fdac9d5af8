import styles from './setupForm.module.css';

interface ToggleFieldProps {
  label: string;
  hint?: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
  on?: string;
  off?: string;
  disabled?: boolean;
}

/** A yes/no setting as a switch that says its state in words. */
export function ToggleField({
  label,
  hint,
  checked,
  onChange,
  on = 'Allowed',
  off = 'Not allowed',
  disabled,
}: ToggleFieldProps) {
  return (
    <div className={styles.toggleRow}>
      <div className={styles.toggleText}>
        <span className={styles.label}>{label}</span>
        {hint ? <span className={styles.hint}>{hint}</span> : null}
      </div>
      <button
        type="button"
        role="switch"
        aria-checked={checked}
        aria-label={label}
        className={checked ? styles.switchOn : styles.switchOff}
        onClick={() => onChange(!checked)}
        disabled={disabled}
      >
        <span className={styles.knob} aria-hidden="true" />
        {checked ? on : off}
      </button>
    </div>
  );
}
