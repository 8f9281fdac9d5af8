// The split-screen frame of a section: its header and side items around the routed page.
import { useParams } from 'react-router-dom';
import { SplitScreen } from '../../ui/layout/SplitScreen';
import { SECTIONS, type SectionSpec } from './sectionItems';
import { useSectionNavs } from './sectionNavs';

function SectionFrame({ spec, hideSideOn }: { spec: SectionSpec; hideSideOn?: string }) {
  const params = useParams();
  const navs = useSectionNavs(spec.base, spec.items);
  return (
    <SplitScreen
      header={spec.header}
      navs={navs}
      showSideBar={!(hideSideOn && params[hideSideOn])}
    />
  );
}

/** The page registry's entry for a section key of the route table. */
export function sectionLayout(key: string, hideSideOn?: string) {
  const spec = SECTIONS[key];
  function Section() {
    return <SectionFrame spec={spec} hideSideOn={hideSideOn} />;
  }
  Section.displayName = `Section(${key})`;
  return Section;
}

/** Every section layout, by page key. */
export function sectionLayouts() {
  return Object.fromEntries(
    Object.keys(SECTIONS).map((key) => [
      key,
      sectionLayout(key, key === 'student-section' ? 'id' : undefined),
    ]),
  );
}
