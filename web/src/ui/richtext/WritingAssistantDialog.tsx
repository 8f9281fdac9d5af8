import { useApolloClient } from '@apollo/client';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { AI_WRITING_ASSIST } from '../../sync/operations/writingAssist';
import { mutateOrThrow } from '../data/serverCall';
import { DialogFrame } from '../dialog/DialogFrame';
import { dialogButton } from '../dialog/dialogButtons';
import { assistantInstruction, WRITING_PRESETS, type WritingPreset } from './writingPresets';
import styles from './WritingAssistantDialog.module.css';

export interface WritingAssistantDialogProps {
  selectedText: string;
  fullText: string;
  onInsert: (text: string) => void;
  onClose: () => void;
}

const GROUPS = ['Improve', 'Fix', 'Generate'] as const;
const FALLBACK_ERROR = 'Something went wrong. Please try again.';

/** Sends the working text with an instruction to the server and offers the answer for insertion. */
export function WritingAssistantDialog({
  selectedText,
  fullText,
  onInsert,
  onClose,
}: WritingAssistantDialogProps) {
  const client = useApolloClient();
  const hasSelection = selectedText.trim() !== '';
  const workingText = hasSelection ? selectedText : fullText;
  const [preset, setPreset] = useState<WritingPreset | undefined>();
  const [custom, setCustom] = useState('');
  const [language, setLanguage] = useState('');
  const [output, setOutput] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [running, setRunning] = useState(false);
  const abort = useRef<AbortController | null>(null);
  const outputRef = useRef<HTMLPreElement>(null);

  useEffect(() => () => abort.current?.abort(), []);
  useEffect(() => {
    const out = outputRef.current;
    if (out) out.scrollTop = out.scrollHeight;
  }, [output]);

  const instruction = assistantInstruction(custom, preset, language);
  const canRun = !running && workingText.trim() !== '' && instruction !== '';

  const run = async () => {
    if (!canRun) return;
    setOutput('');
    setError(null);
    setRunning(true);
    const controller = new AbortController();
    abort.current = controller;
    try {
      const data = await mutateOrThrow(
        client,
        AI_WRITING_ASSIST,
        { input: { instruction, text: workingText } },
        { context: { fetchOptions: { signal: controller.signal } } },
      );
      if (controller.signal.aborted) return;
      const result = data.aiWritingAssist?.result;
      if (typeof result !== 'string') setError(FALLBACK_ERROR);
      else setOutput(result);
    } catch (err) {
      if (controller.signal.aborted) return;
      setError(err instanceof Error && err.message ? err.message : FALLBACK_ERROR);
    } finally {
      if (abort.current === controller) {
        abort.current = null;
        setRunning(false);
      }
    }
  };

  const stop = () => {
    abort.current?.abort();
    abort.current = null;
    setRunning(false);
  };

  const pickPreset = (p: WritingPreset) => {
    setPreset(p);
    setCustom('');
    if (!p.needsLanguage) setLanguage('');
  };

  const runOnEnter = (e: KeyboardEvent) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      void run();
    }
  };

  return (
    <DialogFrame
      label="AI Writing Assistant"
      title="✦ AI Writing Assistant"
      onClose={onClose}
      keepOpen={running}
      footer={
        <>
          <span className={styles.hint}>
            {output !== ''
              ? hasSelection
                ? 'Will replace your selection'
                : 'Will insert at cursor'
              : 'Run a prompt to generate output'}
          </span>
          <button type="button" className={dialogButton.secondary} onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className={dialogButton.primary}
            disabled={output === '' || running}
            onClick={() => {
              onInsert(output);
              onClose();
            }}
          >
            {hasSelection ? 'Replace selection ✦' : 'Insert ✦'}
          </button>
        </>
      }
    >
      <div className={styles.context}>
        {workingText.trim() === '' ? (
          <span>No text to work with — write something first.</span>
        ) : (
          <>
            <strong>
              {hasSelection ? 'Working with selected text' : 'Working with full document'}
            </strong>
            <span className={styles.contextText}>{workingText}</span>
          </>
        )}
      </div>
      {GROUPS.map((group) => (
        <div key={group} className={styles.group} role="group" aria-label={group}>
          <span className={styles.groupLabel}>{group}</span>
          {WRITING_PRESETS.filter((p) => p.group === group).map((p) => (
            <button
              key={p.id}
              type="button"
              aria-pressed={preset?.id === p.id}
              className={preset?.id === p.id ? styles.presetOn : styles.preset}
              onClick={() => pickPreset(p)}
            >
              <span aria-hidden="true">{p.icon}</span> {p.label}
            </button>
          ))}
        </div>
      ))}
      {preset?.needsLanguage && (
        <label className={styles.field}>
          Language
          <input
            className={styles.input}
            placeholder="e.g. French, Spanish, Yoruba…"
            value={language}
            onChange={(e) => setLanguage(e.target.value)}
            onKeyDown={runOnEnter}
          />
        </label>
      )}
      <label className={styles.field}>
        Or write a custom instruction
        <input
          className={styles.input}
          placeholder={'e.g. "Add a persuasive conclusion paragraph"'}
          value={custom}
          onChange={(e) => {
            setCustom(e.target.value);
            setPreset(undefined);
          }}
          onKeyDown={runOnEnter}
        />
      </label>
      <div className={styles.runRow}>
        {running ? (
          <>
            <span className={styles.generating}>
              Generating
              <span className={styles.dots} aria-hidden="true" />…
            </span>
            <button type="button" className={dialogButton.secondary} onClick={stop}>
              ■ Stop
            </button>
          </>
        ) : (
          <button
            type="button"
            className={dialogButton.primary}
            disabled={!canRun}
            onClick={() => void run()}
          >
            Run
          </button>
        )}
      </div>
      <div className={styles.output} aria-label="Output">
        {error !== null && <p className={styles.error}>⚠ {error}</p>}
        {output !== '' && (
          <>
            <pre ref={outputRef} className={styles.result}>
              {output}
            </pre>
            <p className={styles.complete}>✓ Complete</p>
          </>
        )}
      </div>
    </DialogFrame>
  );
}
