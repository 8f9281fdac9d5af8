// The first things visitors see: tagline, hero slides, the head's welcome, mission and vision.
import { KitButton } from '@/ui/kit';
import { EditorScreen } from '../components/EditorScreen';
import { AreaField, RichField, Section, TextField } from '../components/fields';
import { ImageField } from '../components/ImageField';
import { ListButtons } from '../components/ListButtons';
import { SaveBar } from '../components/SaveBar';
import { listOf, moved, text, useWebsiteSection } from '../hooks/useWebsiteSection';
import type { HeroSlide, WebsiteContent } from '../model/types';

const MAX_SLIDES = 8;

const pick = (d: Partial<WebsiteContent>) => ({
  tagline: text(d.tagline),
  heroSlides: listOf(d.heroSlides).map(
    (s): HeroSlide => ({
      id: s.id,
      image: text(s.image),
      heading: text(s.heading),
      subheading: text(s.subheading),
      ctaLabel: text(s.ctaLabel),
      ctaHref: text(s.ctaHref),
    }),
  ),
  welcome: {
    name: text(d.welcome?.name),
    title: text(d.welcome?.title),
    photo: text(d.welcome?.photo),
    messageHtml: text(d.welcome?.messageHtml),
  },
  mission: text(d.mission),
  vision: text(d.vision),
});

const EMPTY_SLIDE: HeroSlide = {
  image: '',
  heading: '',
  subheading: '',
  ctaLabel: '',
  ctaHref: '',
};

export function HomePage() {
  const section = useWebsiteSection(pick);
  const v = section.value;
  const set = section.setValue;
  const setSlide = (i: number, patch: Partial<HeroSlide>) =>
    set((c) => ({
      ...c,
      heroSlides: c.heroSlides.map((s, j) => (j === i ? { ...s, ...patch } : s)),
    }));
  const setWelcome = (patch: Partial<WebsiteContent['welcome']>) =>
    set((c) => ({ ...c, welcome: { ...c.welcome, ...patch } }));
  return (
    <EditorScreen title="Home page" hint="The first things visitors see." ready={!!v}>
      {v ? (
        <>
          <Section title="Tagline">
            <TextField
              label="Tagline"
              value={v.tagline}
              max={200}
              hint="A short line under your school's name, e.g. “Nurturing leaders since 1995”."
              onChange={(tagline) => set((c) => ({ ...c, tagline }))}
            />
          </Section>
          <Section
            title="Hero slides"
            hint="Large banners at the top of the home page. With none, your school banner and tagline are shown."
          >
            {v.heroSlides.map((s, i) => (
              <Section
                key={s.id ?? `new-${i}`}
                title={`Slide ${i + 1}`}
                actions={
                  <ListButtons
                    index={i}
                    count={v.heroSlides.length}
                    name={`slide ${i + 1}`}
                    onMove={(from, to) =>
                      set((c) => ({ ...c, heroSlides: moved(c.heroSlides, from, to) }))
                    }
                    onRemove={() =>
                      set((c) => ({ ...c, heroSlides: c.heroSlides.filter((_, j) => j !== i) }))
                    }
                  />
                }
              >
                <ImageField
                  label="Photo"
                  hint="Wide photos work best (at least 1600 px across)."
                  value={s.image}
                  onChange={(image) => setSlide(i, { image })}
                />
                <TextField
                  label="Heading"
                  value={s.heading}
                  max={120}
                  onChange={(heading) => setSlide(i, { heading })}
                />
                <TextField
                  label="Sub-heading"
                  value={s.subheading}
                  max={240}
                  onChange={(subheading) => setSlide(i, { subheading })}
                />
                <TextField
                  label="Button text"
                  value={s.ctaLabel}
                  max={40}
                  placeholder="Apply now"
                  onChange={(ctaLabel) => setSlide(i, { ctaLabel })}
                />
                <TextField
                  label="Button link"
                  value={s.ctaHref}
                  max={500}
                  placeholder="/admissions"
                  hint="A page on your site (/admissions, /about) or a full web address."
                  onChange={(ctaHref) => setSlide(i, { ctaHref })}
                />
              </Section>
            ))}
            {v.heroSlides.length < MAX_SLIDES ? (
              <div>
                <KitButton
                  kind="ghost"
                  onClick={() =>
                    set((c) => ({ ...c, heroSlides: [...c.heroSlides, { ...EMPTY_SLIDE }] }))
                  }
                >
                  + Add slide
                </KitButton>
              </div>
            ) : null}
          </Section>
          <Section title="Welcome message" hint="A note from the head of school, with their photo.">
            <TextField
              label="Name"
              value={v.welcome.name}
              max={120}
              onChange={(name) => setWelcome({ name })}
            />
            <TextField
              label="Title"
              value={v.welcome.title}
              max={120}
              placeholder="Principal"
              onChange={(title) => setWelcome({ title })}
            />
            <ImageField
              label="Photo"
              value={v.welcome.photo}
              onChange={(photo) => setWelcome({ photo })}
            />
            <RichField
              label="Message"
              value={v.welcome.messageHtml}
              onChange={(messageHtml) => setWelcome({ messageHtml })}
            />
          </Section>
          <Section title="Mission and vision">
            <AreaField
              label="Mission"
              value={v.mission}
              max={1000}
              onChange={(mission) => set((c) => ({ ...c, mission }))}
            />
            <AreaField
              label="Vision"
              value={v.vision}
              max={1000}
              onChange={(vision) => set((c) => ({ ...c, vision }))}
            />
          </Section>
          <SaveBar dirty={section.dirty} onUndo={section.undo} onSave={() => void section.save()} />
        </>
      ) : null}
    </EditorScreen>
  );
}
