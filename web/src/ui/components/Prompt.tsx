import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Card } from './Card';
import { FormContainer } from './FormContainer';
import styles from './Prompt.module.css';

export interface PromptProps {
  header?: ReactNode;
  text?: ReactNode;
  show: boolean;
  setShow: (show: boolean) => void;
  onClick?: () => void;
  cancel?: () => void;
}

/** A confirmation card: "Cancel" hides it (then calls `cancel`), "Ok" calls `onClick`. */
export function Prompt({
  header,
  text,
  show,
  setShow,
  onClick,
  cancel,
  children,
}: PromptProps & { children?: ReactNode }) {
  return (
    <FormContainer showForm={show}>
      <Card className={styles.card}>
        <div role="dialog" aria-modal="true" className={styles.content}>
          {header ? <h2 className={styles.header}>{header}</h2> : null}
          {text ? <p className={styles.text}>{text}</p> : null}
          {children}
          <div className={styles.buttons}>
            <button
              type="button"
              className={styles.cancel}
              onClick={() => {
                setShow(false);
                cancel?.();
              }}
            >
              Cancel
            </button>
            <button type="button" className={styles.ok} onClick={() => onClick?.()}>
              Ok
            </button>
          </div>
        </div>
      </Card>
    </FormContainer>
  );
}

export interface PromptInputProps extends Omit<PromptProps, 'onClick'> {
  defaultValue?: string;
  placeholder?: string;
  onSubmit: (value: string) => void;
}

/** The prompt with one text input, reset to `defaultValue` each time it opens. */
export function PromptInput({
  defaultValue = '',
  placeholder,
  onSubmit,
  ...prompt
}: PromptInputProps) {
  const [value, setValue] = useState(defaultValue);
  // The text is reset as the prompt opens, in the same render: reset by an effect after the
  // prompt is drawn, it could replace what was typed in the meantime.
  const opening = prompt.show ? defaultValue : null;
  const [openedWith, setOpenedWith] = useState<string | null>(null);
  if (opening !== openedWith) {
    setOpenedWith(opening);
    if (opening !== null) setValue(opening);
  }
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (prompt.show) input.current?.focus();
  }, [prompt.show, defaultValue]);
  return (
    <Prompt {...prompt} onClick={() => onSubmit(value)}>
      <input
        ref={input}
        type="text"
        className={styles.input}
        value={value}
        placeholder={placeholder}
        aria-label={typeof prompt.header === 'string' ? prompt.header : placeholder}
        onChange={(e) => setValue(e.target.value)}
      />
    </Prompt>
  );
}
