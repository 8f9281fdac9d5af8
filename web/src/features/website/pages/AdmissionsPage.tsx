// Teaching and admissions: what the Academics and Admissions pages say.
import { EditorScreen } from '../components/EditorScreen';
import { CheckField, RichField, Section } from '../components/fields';
import { SaveBar } from '../components/SaveBar';
import { flag, text, useWebsiteSection } from '../hooks/useWebsiteSection';
import type { WebsiteContent } from '../model/types';

const pick = (d: Partial<WebsiteContent>) => ({
  academicsHtml: text(d.academicsHtml),
  admissions: {
    isOpen: flag(d.admissions?.isOpen),
    processHtml: text(d.admissions?.processHtml),
    requirementsHtml: text(d.admissions?.requirementsHtml),
    showFees: flag(d.admissions?.showFees),
  },
});
type Admissions = ReturnType<typeof pick>['admissions'];

export function AdmissionsPage() {
  const section = useWebsiteSection(pick);
  const v = section.value;
  const set = section.setValue;
  const setAdmissions = (patch: Partial<Admissions>) =>
    set((c) => ({ ...c, admissions: { ...c.admissions, ...patch } }));
  return (
    <EditorScreen
      title="Academics & admissions"
      hint="Your class levels, subjects and clubs are listed on the Academics page automatically."
      ready={!!v}
    >
      {v ? (
        <>
          <Section title="About our teaching">
            <RichField
              label="About our teaching"
              hint="Curriculum, approach, results - whatever you'd like parents to know."
              value={v.academicsHtml}
              onChange={(academicsHtml) => set((c) => ({ ...c, academicsHtml }))}
            />
          </Section>
          <Section title="Admissions">
            <CheckField
              label="Take applications online"
              hint="Applications arrive in Website → Inbox, and you get a notification."
              checked={v.admissions.isOpen}
              onChange={(isOpen) => setAdmissions({ isOpen })}
            />
            <CheckField
              label="Show the school fees table (from Settings → Fees)"
              checked={v.admissions.showFees}
              onChange={(showFees) => setAdmissions({ showFees })}
            />
            <RichField
              label="How to apply"
              value={v.admissions.processHtml}
              onChange={(processHtml) => setAdmissions({ processHtml })}
            />
            <RichField
              label="Requirements"
              hint="Documents, entrance exam, age limits…"
              value={v.admissions.requirementsHtml}
              onChange={(requirementsHtml) => setAdmissions({ requirementsHtml })}
            />
          </Section>
          <SaveBar dirty={section.dirty} onUndo={section.undo} onSave={() => void section.save()} />
        </>
      ) : null}
    </EditorScreen>
  );
}
