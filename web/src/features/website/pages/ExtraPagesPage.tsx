// The school's own pages: uniform, school rules, PTA and the like.
import { useState } from 'react';
import { KitBadge, KitButton } from '@/ui/kit';
import { useWebsite } from '../WebsiteProvider';
import { EditorScreen } from '../components/EditorScreen';
import { CheckField, RichField, Section, TextField } from '../components/fields';
import { ListButtons } from '../components/ListButtons';
import { SaveBar } from '../components/SaveBar';
import { flag, listOf, moved, text, useWebsiteSection } from '../hooks/useWebsiteSection';
import { pageProblem, toPageSlug } from '@tvh/common/website/pageSlug';
import type { CustomPage, WebsiteContent } from '../model/types';
import styles from '../website.module.css';

const MAX_PAGES = 30;

const pick = (d: Partial<WebsiteContent>) => ({
  pages: listOf(d.pages).map(
    (p): CustomPage => ({
      id: p.id,
      slug: text(p.slug),
      title: text(p.title),
      bodyHtml: text(p.bodyHtml),
      inNav: flag(p.inNav),
    }),
  ),
});
type Pages = ReturnType<typeof pick>;

const beforeSave = (v: Pages) => ({ pages: v.pages.map((p, order) => ({ ...p, order })) });

export function ExtraPagesPage() {
  const { site } = useWebsite();
  const section = useWebsiteSection(pick, beforeSave);
  const v = section.value;
  const set = section.setValue;
  const [open, setOpen] = useState<number | null>(null);
  const setPage = (i: number, patch: Partial<CustomPage>) =>
    set((c) => ({ pages: c.pages.map((p, j) => (j === i ? { ...p, ...patch } : p)) }));
  const problem = v && section.dirty ? pageProblem(v.pages) : null;
  const move = (from: number, to: number) => {
    set((c) => ({ pages: moved(c.pages, from, to) }));
    if (open === from) setOpen(to);
    else if (open === to) setOpen(from);
  };
  return (
    <EditorScreen
      title="Extra pages"
      hint="Add pages of your own - uniform, school rules, PTA, calendar, anything else."
      ready={!!v}
    >
      {v ? (
        <>
          {v.pages.map((page, i) => {
            const name = page.title.trim() || `Page ${i + 1}`;
            const address = toPageSlug(page.slug, page.title);
            return (
              <Section
                key={page.id ?? `new-${i}`}
                title={name}
                actions={
                  <span className={styles.row}>
                    <span className={styles.muted}>/{address}</span>
                    {page.inNav ? <KitBadge tone="info">In menu</KitBadge> : null}
                    <KitButton kind="ghost" onClick={() => setOpen(open === i ? null : i)}>
                      {open === i ? 'Close' : 'Edit'}
                    </KitButton>
                    <ListButtons
                      index={i}
                      count={v.pages.length}
                      name={name}
                      onMove={move}
                      onRemove={() => {
                        set((c) => ({ pages: c.pages.filter((_, j) => j !== i) }));
                        setOpen(null);
                      }}
                    />
                  </span>
                }
              >
                {open === i ? (
                  <>
                    <TextField
                      label="Title"
                      value={page.title}
                      max={120}
                      onChange={(title) => setPage(i, { title })}
                    />
                    <TextField
                      label="Address"
                      value={page.slug}
                      max={60}
                      placeholder={toPageSlug('', page.title) || 'uniform'}
                      hint={
                        site?.siteUrl
                          ? `${site.siteUrl}/${address}`
                          : 'Leave blank to use the title.'
                      }
                      onChange={(slug) => setPage(i, { slug })}
                    />
                    <CheckField
                      label="Show in the site's “More” menu"
                      checked={page.inNav}
                      onChange={(inNav) => setPage(i, { inNav })}
                    />
                    <RichField
                      label="Page content"
                      value={page.bodyHtml}
                      onChange={(bodyHtml) => setPage(i, { bodyHtml })}
                    />
                  </>
                ) : null}
              </Section>
            );
          })}
          {v.pages.length < MAX_PAGES ? (
            <div>
              <KitButton
                kind="ghost"
                onClick={() => {
                  set((c) => ({
                    pages: [...c.pages, { slug: '', title: '', bodyHtml: '', inNav: true }],
                  }));
                  setOpen(v.pages.length);
                }}
              >
                + New page
              </KitButton>
            </div>
          ) : null}
          <SaveBar
            dirty={section.dirty}
            problem={problem}
            onUndo={section.undo}
            onSave={() => void section.save()}
          />
        </>
      ) : null}
    </EditorScreen>
  );
}
