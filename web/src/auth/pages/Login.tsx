import { Outlet, useLocation, useNavigate } from 'react-router-dom';
import { AuthFrame } from '../components/AuthFrame';
import { RoleChooser } from '../components/RoleChooser';

const CHOICES = [
  { value: 'teacher', label: 'Teacher' },
  { value: 'non-teaching-staff', label: 'Non-Teaching Staff' },
  { value: 'admin', label: 'Admin' },
];

/** The frame of the sign-in routes; the role's form is the routed child. */
export function Login() {
  const navigate = useNavigate();
  // The role on show is the one in the address: /login itself is the administrator's.
  const last = useLocation().pathname.split('/').filter(Boolean).at(-1) ?? 'login';
  const choice = CHOICES.some((c) => c.value === last) ? last : 'admin';
  return (
    <AuthFrame>
      <Outlet />
      <RoleChooser
        current={choice}
        prompt="Log in as"
        choices={CHOICES}
        onChoose={(value) => navigate(`/login/${value}`)}
      />
    </AuthFrame>
  );
}
